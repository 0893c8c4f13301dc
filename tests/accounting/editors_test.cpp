#include "support/editors_test.h"
#include "accounting/module.h"
#include "handles/ucmdhi.h"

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
    user.click("Uložit")
        .click("Nový")
        .type("stredisko", "VYR")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    user.type("stredisko", "OBCH").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Středisko"), ElementsAre("OBCH", "VYR"));
    EXPECT_FALSE(user.click("Opravit").isEnabled("stredisko"));
}

TEST_F(AccountingLists, TaxHistoryHasOneRowForACardAndYear) {
    user.choose("Číselníky", "Účetní", "Daňová historie majetku")
        .click("Nový")
        .type("doklad", "im0100000001");
    user.click("Uložit").sees("Není vyplněn").click("OK").type("rok", "2024").type("dvstup", "999999999,99");
    user.click("Uložit").click("Nový").type("doklad", "IM0100000001").type("rok", "2024");
    user.click("Uložit").sees("již existuje").click("OK").type("rok", "2025").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Rok"), ElementsAre("2024", "2025"));
    EXPECT_EQ(openTable(ucmdhi::table, "doklad")[ucmdhi::dvstup], 999999999.99_d);
}

} // namespace
} // namespace tavelorn
