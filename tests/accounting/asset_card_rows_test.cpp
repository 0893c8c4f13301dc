// The asset card's boxes, the precedence of its checks, a copy of a card that is not there, the amounts
// opened by rights, the months folded into years, and the register's detail of a card removed meanwhile.

#include "accounting/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/uckodm.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucstre.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct AssetCardRows : testing::Test {
    AssetCardRows() {
        firm.unit("UC")
            .open(uckodm::table)
            .insert({{uckodm::kodm, "STROJE"},
                     {uckodm::popis, "Stroje"},
                     {uckodm::typm, 1},
                     {uckodm::ucetpor, "022000"},
                     {uckodm::ucetopr, "082000"},
                     {uckodm::ucetodp, "551000"}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    User& newCard() { return user.choose("Účetnictví", "Majetek").click("Nový doklad"); }
    DocumentNumber savedCard() {
        newCard().type("popmaj", "Soustruh").page("Obecné informace").type("kodm", "STROJE").press("TAB");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
        cards.top();
        return cards[ucmevi::doklad];
    }
    User& editFirstCard() { return user.pickRow("doklady", 0).click("Detail").click("Opravit"); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    User user;
};

TEST_F(AssetCardRows, TheCardsBoxesTakeTheirWidths) {
    newCard();
    expectBoxesTakeTheirWidths(user, {{"popmaj", 50, QString(50, u'S')}});
    user.page("Obecné informace");
    expectBoxesTakeTheirWidths(user, {{"kodmaj", 15, QString(15, u'K')},
                                      {"vcislo", 32, QString(32, u'7')},
                                      {"skp", 20, QString(20, u'8')},
                                      {"popis", 200, QString(200, u'k')},
                                      {"prevzal", 20, QString(20, u'p')},
                                      {"misto", 20, QString(20, u'u')}});
}

// The price takes nine digits and two decimals; the tax rate in per cent of the entry price runs from -99.99
// to 999.99, the years of interruption to 99.
TEST_F(AssetCardRows, ThePriceAndTheTaxRateTakeTheirLargest) {
    newCard().type("popmaj", "Soustruh").page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.type("porcena", "999999999,99").press("TAB");
    EXPECT_NE(user.focus(), "porcena");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.top());
    EXPECT_EQ(cards[ucmevi::porcena], 999999999.99_d);
    cards.update({{ucmevi::danzp, "LIN"}, {ucmevi::danpres, "M"}});

    editFirstCard().page("Daňové nastavení");
    const auto takes = [&](const QString& value) {
        user.type("danproc", value).press("TAB");
        const bool taken = user.focus() != "danproc";
        if (!taken)
            user.type("danproc", "0").press("TAB");
        return taken;
    };
    EXPECT_TRUE(takes("999,99"));
    EXPECT_TRUE(takes("-99,99"));
    EXPECT_FALSE(takes("1000"));
    EXPECT_FALSE(takes("-100"));
    user.type("danproc", "999,99").press("TAB");
    for (const char* years : {"prerc", "prerz"}) {
        user.type(years, "100").press("TAB").sees("do 99");
        user.type(years, "99").press("TAB");
    }
    user.click("Uložit");
    if (user.isAsked("uložen"))
        user.click("OK");
    ASSERT_TRUE(cards.top());
    EXPECT_EQ(cards[ucmevi::danproc], 999.99_d);
    EXPECT_EQ(cards[ucmevi::prerc] * 100 + cards[ucmevi::prerz], 9999);
}

// A unit that requires a cost centre refuses a card without one before it asks for the group, and the
// group before the description.
TEST_F(AssetCardRows, ARequiredCostCentreComesBeforeTheGroupAndTheDescription) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("MA", "01"));
    units.update({{syjedn::povstre, true}});
    const QString centre = "DILN";
    firm.unit("UC").open(ucstre::table).insert({{ucstre::stredisko, centre}, {ucstre::popis, "Dílna"}});

    newCard().page("Obecné informace").type("stredisko", "").press("TAB");
    user.click("Uložit").sees(messageText("ULOZENI", 10)).click("OK");
    user.page("Obecné informace").type("stredisko", centre).press("TAB");
    user.click("Uložit").sees(messageText("ULOZENI", 31)).click("OK");
    user.page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.click("Uložit").sees(messageText("ULOZENI", 32)).click("OK");
    EXPECT_FALSE(firm.unit("MA").open(ucmevi::table).top()) << "nothing saved";
}

// A copy of a card that another login removed says so; one of a unit that the firm lacks says that.
TEST_F(AssetCardRows, ACopyOfACardThatIsNotThereIsRefused) {
    user.start([] { openNewDocument("MA", "01", {.source = DocumentNumber("MA", "01", 77)}); });
    user.sees(messageText("SYMODS", 1)).click("OK");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.start([] { openNewDocument("MA", "01", {.source = DocumentNumber("MA", "99", 1)}); });
    user.sees(messageText("SYSTEM", 4)).click("OK");
}

// The amounts are edited only with EDITDCAST, and the disposed share of the tax depreciation never.
TEST_F(AssetCardRows, TheAmountsOpenOnlyWithTheirRight) {
    savedCard();
    editFirstCard().page("Účetní částky");
    EXPECT_FALSE(user.isEnabled("ucporpoc"));
    user.click("Skončit");
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    firm.set("EDITDCAST", true, {"MA"});
    editFirstCard().page("Účetní částky");
    for (const char* amount :
         {"ucporpoc", "ucporobr", "ucporvyr", "ucoprpoc", "ucoprobr", "ucoprvyr", "ucodp"})
        EXPECT_TRUE(user.isEnabled(amount)) << amount;
    user.page("Daňové částky");
    for (const char* amount : {"doprpoc", "dopr", "dodppoc", "dodp"})
        EXPECT_TRUE(user.isEnabled(amount)) << amount;
    EXPECT_FALSE(user.isEnabled("doprvyr"));
}

// After the tax run the accounting settings close, but the last depreciation, the fixed amount and the end
// stay open to EDITLODP.
TEST_F(AssetCardRows, AfterTheTaxRunTheLastDepreciationStaysOpenToItsRight) {
    const DocumentNumber card = savedCard();
    firm.unit("UC").open(ucmdhi::table).insert({{ucmdhi::doklad, card}, {ucmdhi::rok, 2025}});
    firm.set("EDITLODP", true, {"MA"});
    editFirstCard().page("Účetní nastavení");
    for (const char* open : {"datlodp", "dokllodp", "odpis", "datuodp", "datpor", "datuved"})
        EXPECT_TRUE(user.isEnabled(open)) << open;
    for (const char* closed : {"zpodp", "typodp", "mesice", "roky", "dny"})
        EXPECT_FALSE(user.isEnabled(closed)) << closed;
}

// Thirty months are two years and six; with the date of use the end follows at once. Five months on a card
// without an end give it one; five more months once it has one leave it.
TEST_F(AssetCardRows, MonthsFoldIntoYearsAndComposeTheEnd) {
    newCard().page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.page("Účetní nastavení").pick("zpodp", "Rovnoměrně ze zůstatkové ceny");
    user.type("mesice", "0").type("roky", "0").type("datuodp", "").press("TAB");
    user.type("datuved", "15.03.2020").press("TAB");
    user.type("mesice", "5").press("TAB");
    EXPECT_EQ(user.text("datuodp"), "15.08.2020");
    user.type("mesice", "30").press("TAB");
    EXPECT_EQ(user.text("mesice"), "6");
    EXPECT_EQ(user.text("roky"), "2");
    EXPECT_EQ(user.text("datuodp"), "15.09.2022");
    user.type("mesice", "7").press("TAB");
    EXPECT_EQ(user.text("datuodp"), "15.09.2022") << "an end that is set stays below twelve months";
}

// Worked by hand: acquired 100 000, 10 000 of it disposed of, leaves 90 000; accumulated depreciation of
// 30 000, of which 3 000 went with the disposal, leaves 27 000, so the accounting residual is 63 000; the tax
// residual is 90 000 less the 20 000 of earlier years and 5 000 of this one, 65 000. A card whose whole
// acquisition was disposed of has no tax residual, whatever its tax depreciation.
TEST_F(AssetCardRows, TheResidualValuesFollowTheCardsAmounts) {
    const struct {
        Changes amounts;
        const char *accounting, *tax;
    } cases[] = {
        {{{ucmevi::ucporpoc, 100000_d},
          {ucmevi::ucporvyr, 10000_d},
          {ucmevi::ucoprpoc, -30000_d},
          {ucmevi::ucoprvyr, -3000_d},
          {ucmevi::doprpoc, 20000_d},
          {ucmevi::dopr, 5000_d}},
         "63000,00",
         "65000,00"},
        {{{ucmevi::ucporpoc, 50000_d},
          {ucmevi::ucporvyr, 50000_d},
          {ucmevi::ucoprpoc, 0_d},
          {ucmevi::ucoprvyr, 0_d},
          {ucmevi::doprpoc, 10000_d},
          {ucmevi::dopr, 0_d}},
         "0,00",
         "0,00"},
    };
    const DocumentNumber card = savedCard();
    for (const auto& [amounts, accounting, tax] : cases) {
        Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
        ASSERT_TRUE(cards.seek(card));
        cards.update(amounts);
        user.pickRow("doklady", 0).click("Detail");
        const auto plain = [&](const QString& control) {
            return user.text(control).remove(u' ').remove(QChar(0x00a0)).remove(QChar(0x202f));
        };
        EXPECT_EQ(user.page("Účetní částky").text("uczust").isEmpty() ? QString() : plain("uczust"),
                  accounting);
        EXPECT_EQ(user.page("Daňové částky").text("dzust").isEmpty() ? QString() : plain("dzust"), tax);
        user.closeWindow();
    }
}

// Another login removes the chosen card: the register's detail says that the document is not there.
TEST_F(AssetCardRows, TheRegistersDetailOfACardRemovedMeanwhileOpensNothing) {
    const DocumentNumber card = savedCard();
    user.pickRow("doklady", 0);
    Cursor cards = firm.unit("MA").open(ucmevi::table, "doklad");
    ASSERT_TRUE(cards.seek(card));
    cards.remove();
    const QString title = user.title();
    user.click("Detail").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_EQ(user.title(), title);
}

} // namespace
} // namespace tavelorn
