// What the partner list and the partner card do with a partner that another login removed or changed while
// the user had it in front of them, and the boxes of the list and of the card as the user types into them.

#include "codelists/module.h"
#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/module.h"
#include "documents/registers/partner_register.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "partners/module.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/code_lists.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class PartnerListRows : public testing::Test {
protected:
    PartnerListRows() {
        for (const QString code : {"AB", "ABC", "XAB"})
            openTable(obprtn::table)
                .insert({{obprtn::jednno, "01"},
                         {obprtn::kod, code},
                         {obprtn::nazev, "Firma " + code},
                         {obprtn::odberatel, true},
                         {obprtn::okodp, "TUZ"}});
    }
    void open() {
        user.start([] {
            GENCISLCLAS("obprtn", {.code = "OBPRTN",
                                   .caption = "Obchodní partneři",
                                   .unit = "01",
                                   .tag = "PARTNER",
                                   .filter = "JEDNNO+KOD=\"01\"",
                                   .keyField = "KOD"});
        });
    }
    Cursor partner(const QString& code) {
        Cursor row = openTable(obprtn::table, "partner");
        EXPECT_TRUE(row.seek("01", code)) << code.toStdString();
        return row;
    }
    /// As another login's list removes it: the row is marked deleted in a transaction of its own.
    void removeElsewhere(const QString& code) {
        Cursor doomed = partner(code);
        GuardedTransaction transaction(doomed.database());
        MainDele(doomed);
        transaction.commit();
    }
    void renameElsewhere(const QString& code, const QString& name) {
        Cursor row = partner(code);
        GuardedTransaction transaction(row.database());
        row.update({{obprtn::nazev, name}});
        transaction.commit();
    }
    bool retired(const QString& code) {
        if (!Database::at("MAIN\\").has("OBPRTN00"))
            return false;
        return retiredPartners().seek(code);
    }
    QStringList codes() { return user.column("polozky", "Kód"); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners}};
    User user;
};

// ABC stands chosen in the list when another login removes it. Opening its card is refused (there is no
// current partner), and so is removing it: the register receives nothing, XAB after it is left as it was and
// no lock is taken on any row.
TEST_F(PartnerListRows, APartnerRemovedMeanwhileIsNeitherOpenedNorRemovedAgain) {
    for (const auto& [action, message] : {std::pair{"Partner", "SYMODS 9"}, {"Smazat", "SYMODS 7"}}) {
        SCOPED_TRACE(action);
        open();
        user.pick("polozky", "ABC");
        removeElsewhere("ABC");
        const Record neighbour = partner("XAB").record();
        const QString title = user.title();
        user.click(action).sees(message).click("OK");
        EXPECT_FALSE(user.isAsked("mezitím")) << "told once";
        EXPECT_FALSE(user.isAsked("vyřadit")) << "no question about a partner that is gone";
        EXPECT_EQ(user.title(), title) << "no card opens";
        EXPECT_FALSE(retired("ABC"));
        EXPECT_EQ(partner("XAB").record(), neighbour);
        user.closeWindow();
        Cursor all = openTable(obprtn::table, "partner");
        // Put ABC back for the second action.
        all.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ABC"}, {obprtn::nazev, "Firma ABC"}});
    }
}

// The name of ABC changes on another workstation after the list showed it. The card opened afterwards shows
// the new name, and a removal files the partner in the register as it stands now, not as the list showed it.
TEST_F(PartnerListRows, APartnerChangedMeanwhileIsOpenedAndRetiredAsItStandsNow) {
    open();
    user.pick("polozky", "ABC");
    renameElsewhere("ABC", "Nová Firma ABC");
    user.click("Partner");
    EXPECT_EQ(user.text("nazev"), "Nová Firma ABC");
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");

    user.switchTo("Obchodní partneři").pick("polozky", "ABC");
    renameElsewhere("ABC", "Třetí Firma ABC");
    user.click("Smazat").sees("vyřadit").click("OK");
    Cursor register_ = retiredPartners();
    ASSERT_TRUE(register_.seek("ABC"));
    EXPECT_EQ(register_.record().value("NAZEV").text(), "Třetí Firma ABC");
    EXPECT_THAT(codes(), ElementsAre("AB", "XAB"));
}

// The register that the first removal makes has exactly the twenty-three fields of its layout, in their order
// and of their widths, and nothing of the partner unit, the row number or the lock.
TEST_F(PartnerListRows, TheFirstRemovalMakesTheRegisterWithItsOwnLayout) {
    if (Database::at("MAIN\\").has("OBPRTN00"))
        Database::at("MAIN\\").drop("OBPRTN00");
    open();
    user.pick("polozky", "AB").click("Smazat").sees("vyřadit").click("OK");
    Cursor register_ = retiredPartners();
    ASSERT_TRUE(register_.seek("AB"));
    const Structure& layout = register_.record().structure();
    const std::vector<std::pair<QString, QString>> expected{
        {"KOD", "C 10"},     {"NAZEV", "C 70"}, {"ULICE", "C 70"},     {"MESTO", "C 30"},
        {"PSC", "C 10"},     {"STAT", "C 30"},  {"PRNAZEV", "C 70"},   {"PRULICE", "C 70"},
        {"PRMESTO", "C 30"}, {"PRPSC", "C 10"}, {"PRSTAT", "C 30"},    {"ICO", "C 10"},
        {"DIC", "C 14"},     {"TEL", "C 20"},   {"FAX", "C 20"},       {"KONTAKT", "C 20"},
        {"TEL2", "C 20"},    {"EMAIL", "C 50"}, {"KOMENTAR", "C 100"}, {"CUCET1", "N 6"},
        {"CUCET2", "N 10"},  {"CUCET3", "N 4"}, {"BAUCET", "C 35"}};
    std::vector<std::pair<QString, QString>> stored;
    for (int i = 0; i < layout.size(); ++i)
        stored.emplace_back(layout[i].name, layout[i].typeText());
    EXPECT_EQ(stored, expected);
}

// The code box of the filter is open only while its box is ticked, writes in capitals and holds at most ten
// characters: an eleventh is either not taken or not let out of the box.
TEST_F(PartnerListRows, TheCodeBoxOpensWithItsTickAndTakesTenCapitals) {
    open();
    EXPECT_FALSE(user.isEnabled("kod"));
    user.check("bykodu").type("kod", "abcdefghij");
    EXPECT_EQ(user.text("kod"), "ABCDEFGHIJ");
    user.type("k").press("TAB");
    EXPECT_TRUE(user.text("kod") == "ABCDEFGHIJ" || user.focus() == "kod") << user.text("kod").toStdString();
    user.type("kod", "ab");
    EXPECT_THAT(codes(), ElementsAre("AB", "ABC"));
    user.check("bykodu", false);
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_THAT(codes(), ElementsAre("AB", "ABC", "XAB"));
}

// Removal takes no edit lock, so a partner can be removed while its card is open for editing elsewhere. The
// card's save then has no row to write into: it tells the user so and revives nothing.
TEST_F(PartnerListRows, ACardWhosePartnerWasRemovedMeanwhileTellsSoOnItsSave) {
    open();
    user.pick("polozky", "ABC").click("Partner").type("nazev", "Přepsaná Firma ABC");
    removeElsewhere("ABC");
    user.click("Uložit").sees("mezitím").click("OK");
    Cursor all = openTable(obprtn::table, "partner");
    EXPECT_FALSE(all.seek("01", "ABC")) << "the removed partner is not written back";
}

// Each button of the list is there by its right of the partner list: a new partner by INS, the card by EDIT
// or LOOK, the removal by DEL.
TEST_F(PartnerListRows, EachButtonIsThereByItsRight) {
    struct Case {
        QStringList withheld;
        QString button;
        bool shown;
    };
    const Case cases[] = {
        {{}, "Nový partner", true},  {{"INS"}, "Nový partner", false},     {{"EDIT"}, "Partner", true},
        {{"LOOK"}, "Partner", true}, {{"EDIT", "LOOK"}, "Partner", false}, {{}, "Smazat", true},
        {{"DEL"}, "Smazat", false},
    };
    for (const Case& row : cases) {
        for (const QString right : {"INS", "EDIT", "LOOK", "DEL"})
            firm.set(right, !row.withheld.contains(right), {"OB", "PRTN"});
        open();
        EXPECT_EQ(user.isVisible(row.button), row.shown)
            << row.button.toStdString() << " without " << row.withheld.join(", ").toStdString();
        user.closeWindow();
    }
}

// A list of partner unit 02 makes 02 the current partner unit each time it comes to the front, whatever the
// unit was meanwhile; the card opened from it is of unit 02.
TEST_F(PartnerListRows, ComingToTheFrontTheListMakesItsUnitCurrent) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("OB", "01"));
    units.insert(Record(units.record()).set(syjedn::jednno, "02"));
    openTable(obprtn::table).insert({{obprtn::jednno, "02"}, {obprtn::kod, "DVA"}, {obprtn::nazev, "Dva"}});
    user.start([] {
        GENCISLCLAS("obprtn", {.code = "OBPRTN",
                               .caption = "Obchodní partneři",
                               .unit = "01",
                               .tag = "PARTNER",
                               .filter = "JEDNNO+KOD=\"02\"",
                               .keyField = "KOD"});
    });
    EXPECT_EQ(session().gobakt, "02");
    user.pick("polozky", "DVA").click("Partner");
    EXPECT_EQ(user.title(), "Doklad : 02DVA");
    session().gobakt = "01";
    user.switchTo("Obchodní partneři");
    EXPECT_EQ(session().gobakt, "02");
}

} // namespace
} // namespace tavelorn
