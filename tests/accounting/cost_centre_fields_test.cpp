#include "accounting/module.h"
#include "handles/ucstre.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct CostCentreFields : EditorsTest {
    CostCentreFields() : EditorsTest(registerAccounting) {}
    User& addCostCentre() { return user.choose("Číselníky", "Účetní", "Střediska").click("Nový"); }
};

// The editor's fields as its table lists them: the code in capitals and at most 4 characters, the description
// at most 50 and the person responsible at most 15. One character more is refused while the box keeps it; it
// is never stored.
TEST_F(CostCentreFields, KeepTheirCaptionsWidthsAndCase) {
    addCostCentre();
    EXPECT_EQ(user.title(), "Definice střediska");
    for (const char* caption : {"Středisko", "Popis", "Typ střediska", "Zodpovídá"})
        user.sees(caption);
    EXPECT_TRUE(user.isEnabled("stredisko"));
    const QString fifty = QString(50, u'p');
    expectBoxesTakeTheirWidths(
        user, {{"stredisko", 4, "abcd", "ABCD"}, {"popis", 50, fifty}, {"zodpoved", 15, "Novotná Jarosla"}});
    user.click("Uložit");
    const Record stored = openTable(ucstre::table, "stredisko").record();
    EXPECT_EQ(stored[ucstre::stredisko], "ABCD");
    EXPECT_EQ(stored[ucstre::popis], fifty);
    EXPECT_EQ(stored[ucstre::zodpoved], "Novotná Jarosla");
}

// Another login stores the same code while this user types a new row: the save is refused, and the other
// user's row stays the only one of that code.
TEST_F(CostCentreFields, ACodeThatAnotherUserStoredMeanwhileIsRefused) {
    addCostCentre().type("stredisko", "VYR").type("popis", "Moje");
    openTable(ucstre::table, "stredisko").insert({{ucstre::stredisko, "VYR"}, {ucstre::popis, "Cizí"}});
    user.click("Uložit").sees("již existuje").click("OK");
    EXPECT_EQ(user.title(), "Definice střediska");
    EXPECT_EQ(user.text("stredisko"), "VYR") << "what was typed stays for another try";
    EXPECT_EQ(user.text("popis"), "Moje");
    EXPECT_EQ(openTable(ucstre::table, "stredisko").all().count(), 1);
    Cursor table = openTable(ucstre::table, "stredisko");
    ASSERT_TRUE(table.seek("VYR"));
    EXPECT_EQ(table[ucstre::popis], "Cizí");
}

} // namespace
} // namespace tavelorn
