/*
 * Drives the cost centres, the tax history and the asset cards through the menu as a user would,
 * then checks the outcome on screen and, for the last two, in the tables behind them. The tests
 * act through the simulated user; where a state is awkward to reach by typing, they write rows
 * with a cursor first and open the list afterwards. A refused save leaves its form open, and
 * several tests rely on this by correcting one field and saving again.
 */
#include "support/editors_test.h"
#include "accounting/module.h"
#include "handles/syjedn.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"

namespace tavelorn {
namespace {

struct AccountingLists : EditorsTest {
    AccountingLists() : EditorsTest(registerAccounting) {}
};

TEST_F(AccountingLists, ACostCentreNeedsACodeOfItsOwnAndKeepsIt) {
    user.choose("Číselníky", "Účetní", "Střediska")
        .click("Nový")
        .click("Uložit")
        .sees("Není vyplněn")
        .click("OK");
    user.type("stredisko", "vyr").type("popis", "Výroba");
    // The code typed as "vyr" is kept as VYR, so the same code in capitals meets it and is
    // refused.
    user.click("Uložit")
        .click("Nový")
        .type("stredisko", "VYR")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    // The refused form is still open; replacing the code is enough to save it.
    user.type("stredisko", "OBCH").click("Uložit");
    // Rows stand in order of code, not of entry: OBCH was saved last and comes first.
    EXPECT_THAT(user.column("polozky", "Středisko"), ElementsAre("OBCH", "VYR"));
    EXPECT_FALSE(user.click("Opravit").isEnabled("stredisko"));
}

TEST_F(AccountingLists, TaxHistoryHasOneRowForACardAndYear) {
    user.choose("Číselníky", "Účetní", "Daňová historie majetku")
        .click("Nový")
        .type("doklad", "im0100000001");
    // A card number without a year is refused, since the year is half of the key.
    user.click("Uložit").sees("Není vyplněn").click("OK").type("rok", "2024").type("dvstup", "999999999,99");
    user.click("Uložit").click("Nový").type("doklad", "IM0100000001").type("rok", "2024");
    // The card may repeat as long as the year differs: 2024 is refused the second time, 2025 goes
    // in.
    user.click("Uložit").sees("již existuje").click("OK").type("rok", "2025").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Rok"), ElementsAre("2024", "2025"));
    // Read without a seek, so it counts on the 2024 row, the one given the amount, coming first.
    EXPECT_EQ(openTable(ucmdhi::table, "doklad")[ucmdhi::dvstup], 999999999.99_d);
}

TEST_F(AccountingLists, ANewAssetCardIsNumberedInTheAssetUnit) {
    user.choose("Číselníky", "Účetní", "Karty majetku").click("Nový").type("popmaj", "Soustruh");
    user.pick("kodm", "MOVITE")
        .page("Účetní informace")
        .pick("zpodp", "Pevnou částkou")
        .type("odpis", "1000");
    user.page("Daňové informace").pick("danzp", "Zrychlený").pick("danupl", "Polovinou").type("prerc", "2");
    user.click("Uložit");

    // The list is found below to hold the one card, so the first record is the card just saved.
    const Record card = openTable(ucmevi::table, "doklad").record();
    EXPECT_TRUE(card[ucmevi::doklad].text().startsWith("MA01")) << card[ucmevi::doklad].text().toStdString();
    EXPECT_FALSE(card[ucmevi::cislodokl].isZero());
    EXPECT_EQ(card[ucmevi::kodm], "MOVITE");
    // Each choice is picked by its wording and stored as a three-letter code: PEV, ZRY and POL,
    // joined here to check them together.
    EXPECT_EQ(card[ucmevi::zpodp] + card[ucmevi::danzp] + card[ucmevi::danupl], "PEVZRYPOL");
    EXPECT_EQ(card[ucmevi::odpis], 1000);
    EXPECT_EQ(card[ucmevi::prerc], 2);
    EXPECT_THAT(user.column("polozky", "Popis majetku"), ElementsAre("Soustruh"));
}

TEST_F(AccountingLists, ACardIsNotStartedWhereNoAssetUnitKeepsCards) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("MA", "01"));
    // With both fields at 02, unit MA 01 no longer counts as one that keeps cards, and the save
    // finds no unit to number the card in.
    units.update({{syjedn::ucno, "02"}, {syjedn::dono, "02"}});

    user.choose("Číselníky", "Účetní", "Karty majetku").click("Nový").type("popmaj", "Lis").click("Uložit");
    user.sees("žádná jednotka modulu Majetek").click("OK");
    // The refusal keeps the form open and writes nothing.
    EXPECT_EQ(user.title(), "Definice majetku");
    EXPECT_TRUE(openTable(ucmevi::table, "doklad").atEnd());
}

TEST_F(AccountingLists, AnAssetCardShowsItsAmountsWithoutOfferingThem) {
    Cursor cards = openTable(ucmevi::table, "doklad");
    const UnitScope assets(Unit(firm.database(), "MA", "01"));
    cards.insert({{ucmevi::popmaj, "Lis"},
                  {ucmevi::ucporpoc, 100000_d},
                  {ucmevi::ucporobr, 20000_d},
                  {ucmevi::ucporvyr, 5000_d},
                  {ucmevi::ucoprpoc, -30000_d},
                  {ucmevi::ucoprobr, -12000.5_d},
                  {ucmevi::ucodp, 12000.5_d},
                  {ucmevi::dodppoc, 25000_d},
                  {ucmevi::dodp, 15000_d},
                  {ucmevi::doprpoc, 25000_d},
                  {ucmevi::dopr, 15000_d}});
    Cursor history = openTable(ucmdhi::table, "doklad");
    // The insert above gave no document number, so the history takes it from the cursor, which
    // stands on the new card. Of the two years, the tax page must name the later.
    for (const int year : {2023, 2024})
        history.insert({{ucmdhi::doklad, cards[ucmevi::doklad]}, {ucmdhi::rok, year}});

    user.choose("Číselníky", "Účetní", "Karty majetku").click("Opravit").page("Účetní informace");
    EXPECT_THAT(user.column("ucetni", "Na počátku"), ElementsAre("100 000,00", "-30 000,00", "", ""));
    EXPECT_THAT(user.column("ucetni", "Během roku"),
                ElementsAre("20 000,00", "-12 000,50", "12 000,50", "5 000,00"));
    // The total is the opening amount plus the year's: 100,000 + 20,000 = 120,000 and -30,000 -
    // 12,000.50 = -42,000.50. Where the opening cell is blank, the year's amount stands alone.
    EXPECT_THAT(user.column("ucetni", "Celkem"),
                ElementsAre("120 000,00", "-42 000,50", "12 000,50", "5 000,00"));
    user.click("doklvyr").press("TAB");
    EXPECT_EQ(user.focus(), "neodpdph") << "past the grid";

    user.page("Daňové informace");
    // The first two totals are each 25,000 + 15,000.
    EXPECT_THAT(user.column("danove", "Celkem"), ElementsAre("40 000,00", "40 000,00", "0,00"));
    EXPECT_EQ(user.text("dposlodp"), "za rok 2024");
}

} // namespace
} // namespace tavelorn
