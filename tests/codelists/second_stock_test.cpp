/*
 * Adds stock unit 02 through the administration of units, then checks that its tables open empty
 * and that a location entered for it is kept apart from unit 01.
 */
#include "core/context/unit.h"
#include "handles/skjelo.h"
#include "handles/sysprs.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(Administrator, AddsASecondStockUnitAndItsTablesAppear) {
    TestShell shell;
    User& user = shell.logIn().choose("Správa", "Jednotky").type("modul", "SK").press("TAB").click("Nový");
    user.type("jednno", "02")
        .type("nazev", "Sklad Brno")
        .type("wdno", "1")
        .pick("dono", "01")
        .pick("prno", "01");
    user.page("Účetní nastavení").pick("ucno", "01").pick("mena", "Kč").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Název"), testing::ElementsAre("Sklad a služby", "Sklad Brno"));

    Database& firm = session().firm();
    const std::vector<Record> tables = openTable(sysprs::table, "modul").startingWith("SK").records();
    // With no tables found, the loop below would check nothing and still pass.
    ASSERT_GT(tables.size(), 30);
    for (const Record& table : tables)
        EXPECT_EQ(firm.open(table[sysprs::prefix] + table[sysprs::soubor] + "02").rowCount(), 0);

    // The switch comes before the list opens, because the current unit decides whether B1 goes to
    // SKJELO02 or SKJELO01.
    makeCurrent(Unit(firm, "SK", "02"));
    user.click("Zavřít").choose("Číselníky", "Skladové", "Skladové lokace");
    user.click("Nový").type("lokace", "B1").click("Uložit");
    EXPECT_TRUE(firm.open("SKJELO02", "lokace").seek("B1"));
    EXPECT_FALSE(firm.open("SKJELO01", "lokace").seek("B1"));
}

} // namespace
} // namespace tavelorn
