// The editors of currencies, automatic payments, document and asset accounting groups and the older asset
// card: their boxes, the lists they offer, and the keys that they fix or refuse.

#include "accounting/module.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "handles/uckodm.h"
#include "handles/uckodp.h"
#include "handles/ucmeny.h"
#include "handles/ucmevi.h"
#include "handles/ucpplt.h"
#include "handles/uctype.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

struct AccountingGroupEditors : EditorsTest {
    AccountingGroupEditors() : EditorsTest(registerAccounting) {}

    User& openList(const QString& prompt) { return user.choose("Číselníky", "Účetní", prompt); }

    /// The first column of every row that the list offers.
    QStringList offered(const QString& list) {
        QStringList codes;
        for (const QStringList& row : user.rows(list))
            codes << (row.isEmpty() ? QString() : row.first().trimmed());
        return codes;
    }
};

// The code is kept as typed, in three characters; a new currency is quoted for one unit, and its code is
// fixed once it is stored.
TEST_F(AccountingGroupEditors, ACurrencysCodeIsKeptAsTypedAndANewOneIsQuotedForOneUnit) {
    openList("Měny").click("Nový");
    EXPECT_EQ(user.title(), "Definice měny");
    expectBoxesTakeTheirWidths(user, {{"mena", 3, "xau"}, {"popis", 50, QString(50, u'z')}});
    user.click("Uložit");
    Cursor currencies = openTable(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("xau")) << "not forced to capitals";
    EXPECT_EQ(currencies[ucmeny::jednotka], 1);
    user.pick("polozky", "xau").click("Opravit");
    EXPECT_FALSE(user.isEnabled("mena"));
}

// The nine steps in their order, each stored as its value and shown again as it was chosen.
TEST_F(AccountingGroupEditors, TheCurrencysRoundingOffersNineStepsInOrderAndStoresEach) {
    const std::vector<std::pair<QString, Decimal>> steps{
        {"1 000", -3},  {"100", -2}, {"10", -1},  {"5", 0.5_d}, {"1", 0},
        {"0.5", 1.5_d}, {"0.1", 1},  {"0.01", 2}, {"0.001", 3},
    };
    openList("Měny").click("Nový");
    QStringList labels;
    for (const auto& [label, stored] : steps)
        labels << label;
    EXPECT_EQ(offered("zaokr"), labels);
    user.closeWindow().closeWindow();
    int n = 0;
    for (const auto& [label, stored] : steps) {
        SCOPED_TRACE(label.toStdString());
        const QString code = QString("Q%1").arg(n++);
        openList("Měny").click("Nový").type("mena", code).pick("zaokr", label).click("Uložit");
        Cursor currencies = openTable(ucmeny::table, "mena");
        ASSERT_TRUE(currencies.seek(code));
        EXPECT_EQ(currencies[ucmeny::zaokr], stored);
        user.pick("polozky", code).click("Opravit");
        EXPECT_EQ(user.text("zaokr"), label);
        user.closeWindow().closeWindow();
    }
}

// Losses go to an account open to the debit side, gains to one open to the credit side; a number that the
// field does not offer keeps the focus in it, and an empty field is accepted.
TEST_F(AccountingGroupEditors, TheExchangeAccountsOfferTheirSideOnlyAndKeepTheFocusOnAnotherNumber) {
    Cursor accounts = openTable(uctype::table, "ucetno");
    accounts.insert({{uctype::ucetno, "563901"}, {uctype::popis, "Ztráty"}, {uctype::md, true}});
    accounts.insert({{uctype::ucetno, "663901"}, {uctype::popis, "Zisky"}, {uctype::dal, true}});
    openList("Měny").click("Nový").type("mena", "QQQ");
    EXPECT_THAT(offered("ucetkzt"), Contains("563901"));
    EXPECT_THAT(offered("ucetkzt"), Not(Contains("663901")));
    EXPECT_THAT(offered("ucetkzi"), Contains("663901"));
    EXPECT_THAT(offered("ucetkzi"), Not(Contains("563901")));

    // Typed and left with Tab; a refused number keeps the focus and shows what the field offers, which
    // the user closes.
    const auto typeAndLeave = [&](const QString& field, const QString& number) {
        user.type(field, number).press("TAB");
        const QString focus = user.focus();
        if (focus == field)
            user.press("ESC");
        return focus;
    };
    EXPECT_EQ(typeAndLeave("ucetkzt", "663901"), "ucetkzt") << "a gains account is no loss account";
    EXPECT_EQ(typeAndLeave("ucetkzt", "9999999"), "ucetkzt") << "a number that the chart lacks";
    EXPECT_NE(typeAndLeave("ucetkzt", ""), "ucetkzt") << "an empty field is accepted";
    EXPECT_NE(typeAndLeave("ucetkzt", "563901"), "ucetkzt");
    EXPECT_NE(typeAndLeave("ucetkzi", "663901"), "ucetkzi");
    user.click("Uložit");
    Cursor currencies = openTable(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("QQQ"));
    EXPECT_EQ(currencies[ucmeny::ucetkzt], "563901");
    EXPECT_EQ(currencies[ucmeny::ucetkzi], "663901");
}

// A currency names its bank among the bank modules only, and a unit only once the module is chosen.
TEST_F(AccountingGroupEditors, ACurrencysBankUnitFollowsItsBankModule) {
    openList("Měny").click("Nový");
    ASSERT_TRUE(user.isVisible("bamodul")) << "the table of a new firm has the bank's fields";
    EXPECT_FALSE(user.isEnabled("bano"));
    const QStringList modules = offered("bamodul");
    EXPECT_THAT(modules, Contains("BA"));
    EXPECT_THAT(modules, Not(Contains("FV"))) << "no bank";
    EXPECT_THAT(modules, Not(Contains("PO"))) << "a cash desk is no bank";
    user.pick("bamodul", "BA");
    EXPECT_TRUE(user.isEnabled("bano"));
}

// A new position starts on side T, after the side's last row, or first when the side has none; its side is
// fixed once it is stored.
TEST_F(AccountingGroupEditors, ANewPaymentPositionStartsOnSideTAndKeepsItsSide) {
    Cursor positions = openTable(ucpplt::table, "poradi");
    while (positions.seek(Prefix{"T"}))
        positions.remove();
    openList("Pořadí automatických úhrad").click("Nový");
    EXPECT_EQ(user.text("poradi"), "1") << "the first row of an empty side";
    user.pick("modul", "FV").click("Uložit");
    Cursor stored = openTable(ucpplt::table, "poradi");
    ASSERT_TRUE(stored.seek(Prefix{"T"}));
    EXPECT_EQ(stored[ucpplt::modul], "FV");
    EXPECT_EQ(stored[ucpplt::poradi], 1);
    user.pick("polozky", "FV").click("Opravit");
    EXPECT_FALSE(user.isEnabled("strana"));
}

// A new position may be at most one after the side's last, an existing one at most the last.
TEST_F(AccountingGroupEditors, APaymentPositionStaysWithinItsSide) {
    Cursor positions = openTable(ucpplt::table, "poradi");
    int last = 0;
    for (const Record& row : positions.startingWith(Prefix{"T"}))
        last = std::max(last, int(row[ucpplt::poradi]));
    ASSERT_GT(last, 0) << "a new firm orders its payments";
    openList("Pořadí automatických úhrad").click("Nový");
    user.type("poradi", QString::number(last + 2)).press("TAB").sees(QString("do %1").arg(last + 1));
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.pick("polozky", "FV").click("Opravit"); // a row of side T
    user.type("poradi", QString::number(last + 1)).press("TAB").sees(QString("do %1").arg(last));
}

// Choosing the other side moves a new position after that side's last.
TEST_F(AccountingGroupEditors, ANewPositionFollowsTheSideChosen) {
    const auto lastOf = [](const QString& side) {
        int last = 0;
        for (const Record& row : openTable(ucpplt::table, "poradi").startingWith(Prefix{side}))
            last = std::max(last, int(row[ucpplt::poradi]));
        return last;
    };
    openList("Pořadí automatických úhrad").click("Nový");
    EXPECT_EQ(user.text("poradi"), QString::number(lastOf("T") + 1));
    user.pick("strana", "Výdej");
    EXPECT_EQ(user.text("poradi"), QString::number(lastOf("F") + 1));
    user.pick("modul", "BP").click("Uložit");
    Cursor stored = openTable(ucpplt::table, "poradi");
    ASSERT_TRUE(stored.seekLast(Prefix{"F"}));
    EXPECT_EQ(stored[ucpplt::modul], "BP");
}

// Eleven positions of side T, modules A1 to A9, B0 and B1 at 1 to 11. Worked by hand: A9 moved from 9 to 10
// puts B0 at 9; then B0 moved from 9 to 2 puts A2 to A8 at 3 to 9; positions past 9 compare as numbers.
TEST_F(AccountingGroupEditors, PositionsPastNineMoveInTheirOrder) {
    Cursor positions = openTable(ucpplt::table, "poradi");
    while (positions.seek(Prefix{"T"}))
        positions.remove();
    const QStringList modules{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B0", "B1"};
    for (int i = 0; i < modules.size(); ++i)
        positions.insert({{ucpplt::strana, "T"}, {ucpplt::poradi, i + 1}, {ucpplt::modul, modules[i]}});
    const auto order = [] {
        QStringList found;
        for (const Record& row : openTable(ucpplt::table, "poradi").startingWith(Prefix{"T"}))
            found << QString("%1:%2").arg(row[ucpplt::modul]).arg(int(row[ucpplt::poradi]));
        return found;
    };
    openList("Pořadí automatických úhrad").pick("polozky", "A9").click("Opravit");
    user.type("poradi", "10").click("Uložit");
    EXPECT_EQ(order(), (QStringList{"A1:1", "A2:2", "A3:3", "A4:4", "A5:5", "A6:6", "A7:7", "A8:8", "B0:9",
                                    "A9:10", "B1:11"}));
    user.pick("polozky", "B0").click("Opravit").type("poradi", "2").click("Uložit");
    EXPECT_EQ(order(), (QStringList{"A1:1", "B0:2", "A2:3", "A3:4", "A4:5", "A5:6", "A6:7", "A7:8", "A8:9",
                                    "A9:10", "B1:11"}));
}

// The group's code is six capitals, needed, its own and fixed once stored; a code that another login
// stores meanwhile is refused.
TEST_F(AccountingGroupEditors, ADocumentGroupsCodeIsSixCapitalsOfItsOwn) {
    openList("Dokladové účetní skupiny").click("Nový");
    EXPECT_EQ(user.title(), "Definice dokladové účetní skupiny");
    user.click("Uložit").sees(messageText("XXCISL", 1)).click("OK");
    expectBoxesTakeTheirWidths(user, {{"kodp", 6, "sluzby", "SLUZBY"}});
    openTable(uckodp::table, "kodp").insert({{uckodp::kodp, "SLUZBY"}, {uckodp::popis, "Cizí"}});
    user.click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    user.type("kodp", "sluzb2").type("popis", "Moje").click("Uložit");
    Cursor groups = openTable(uckodp::table, "kodp");
    ASSERT_TRUE(groups.seek("SLUZB2"));
    EXPECT_EQ(groups[uckodp::popis], "Moje");
    user.pick("polozky", "SLUZB2").click("Opravit");
    EXPECT_FALSE(user.isEnabled("kodp"));
    user.type("popis", "Moje služby").click("Uložit");
    ASSERT_TRUE(groups.seek("SLUZB2"));
    EXPECT_EQ(groups[uckodp::popis], "Moje služby") << "its own code is no duplicate";
}

// The group's code is needed and its own, fixed once stored; the longest period is 9999 months and 999
// years; the accounts are those open to a side and free or reserved for assets.
TEST_F(AccountingGroupEditors, AnAssetGroupNeedsACodeOfItsOwnAndOffersTheAssetsAccounts) {
    Cursor accounts = openTable(uctype::table, "ucetno");
    accounts.insert({{uctype::ucetno, "022901"}, {uctype::md, true}});
    accounts.insert({{uctype::ucetno, "022902"}, {uctype::dal, true}, {uctype::modul, "MA"}});
    accounts.insert({{uctype::ucetno, "022903"}, {uctype::md, true}, {uctype::modul, "FV"}});
    accounts.insert({{uctype::ucetno, "022904"}});

    openList("Účetní skupiny majetku").click("Nový");
    EXPECT_EQ(user.title(), "Účetní skupina majetku");
    user.click("Uložit").sees(messageText("XXCISL", 1)).click("OK");
    expectBoxesTakeTheirWidths(user, {{"kodm", 10, "STROJE2026"}, {"popis", 50, QString(50, u'm')}});
    user.click("Dlouhodobý daňový majetek");
    const QStringList offers = offered("ucetpor");
    EXPECT_THAT(offers, Contains("022901"));
    EXPECT_THAT(offers, Contains("022902"));
    EXPECT_THAT(offers, Not(Contains("022903"))) << "reserved for another module";
    EXPECT_THAT(offers, Not(Contains("022904"))) << "open to no side";
    user.type("mesice", "9999").type("roky", "999");
    openTable(uckodm::table, "kodm").insert({{uckodm::kodm, "STROJE2026"}, {uckodm::typm, 1}});
    user.click("Uložit").sees(messageText("XXCISL", 2)).click("OK");
    user.type("kodm", "STROJE2027").click("Uložit");

    Cursor groups = openTable(uckodm::table, "kodm");
    ASSERT_TRUE(groups.seek("STROJE2027"));
    EXPECT_EQ(groups[uckodm::typm], 1);
    EXPECT_EQ(groups[uckodm::mesice], 9999);
    EXPECT_EQ(groups[uckodm::roky], 999);
    user.pick("polozky", "STROJE2027").click("Opravit");
    EXPECT_FALSE(user.isEnabled("kodm"));
    user.type("popis", "Stroje").click("Uložit");
    ASSERT_TRUE(groups.seek("STROJE2027"));
    EXPECT_EQ(groups[uckodm::popis], "Stroje") << "its own code is no duplicate";
}

// A card of the group STROJE2 does not belong to the group STROJ: the shorter group keeps its kind open.
TEST_F(AccountingGroupEditors, ACardOfALongerGroupLeavesTheShorterGroupsKindOpen) {
    Cursor groups = openTable(uckodm::table, "kodm");
    groups.insert({{uckodm::kodm, "STROJ"}, {uckodm::typm, 1}});
    groups.insert({{uckodm::kodm, "STROJE2"}, {uckodm::typm, 1}});
    WriteContext asStored;
    asStored.servisni_stav = asStored.replica = true;
    openTable(ucmevi::table)
        .insert({{ucmevi::doklad, DocumentNumber("MA0100000001")}, {ucmevi::kodm, "STROJE2"}}, asStored);
    openList("Účetní skupiny majetku").pick("polozky", "STROJ").click("Opravit");
    EXPECT_TRUE(user.isEnabled("Nákladový majetek"));
    user.closeWindow().pick("polozky", "STROJE2").click("Opravit");
    EXPECT_FALSE(user.isEnabled("Nákladový majetek"));
}

// The older card editor's boxes of the first page take the widths of its table.
TEST_F(AccountingGroupEditors, TheOlderCardEditorsBoxesTakeTheirWidths) {
    openList("Karty majetku").click("Nový");
    EXPECT_EQ(user.title(), "Definice majetku");
    user.page("Obecné informace");
    expectBoxesTakeTheirWidths(user, {{"kodmaj", 15, QString(15, u'K')},
                                      {"vcislo", 32, QString(32, u'7')},
                                      {"skp", 20, QString(20, u'8')},
                                      {"prevzal", 20, QString(20, u'p')},
                                      {"misto", 20, QString(20, u'u')},
                                      {"popis", 200, QString(200, u'c')}});
}

} // namespace
} // namespace tavelorn
