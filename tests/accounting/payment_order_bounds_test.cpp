// The order in which automatic payments look through the document series: a side's orders stay a sequence
// without gaps at its end, whatever order is typed, and a deleted row leaves the others where they were.

#include "accounting/module.h"
#include "handles/ucpplt.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct PaymentOrderBounds : EditorsTest {
    PaymentOrderBounds() : EditorsTest(registerAccounting) {}

    User& openList() { return user.choose("Číselníky", "Účetní", "Pořadí automatických úhrad"); }
    /// The orders of one side, in their order, as "module:order".
    QStringList positions(const QString& side) {
        QStringList found;
        for (const Record& row : openTable(ucpplt::table, "poradi").startingWith(side))
            found << row[ucpplt::modul] + ":" + QString::number(row[ucpplt::poradi]);
        return found;
    }
};

// Side T holds FV, ZP and OP at 1 to 3: a new row may go at most to 4, the end of its side; once it is there
// a stored row may go at most to 4, the highest there is, and not to 5.
TEST_F(PaymentOrderBounds, NoOrderIsTakenBeyondTheEndOfItsSide) {
    ASSERT_THAT(positions("T"), ElementsAre("FV:1", "ZP:2", "OP:3"));
    openList().click("Nový").type("poradi", "5").press("TAB");
    EXPECT_EQ(user.focus(), "poradi") << "5 is not taken";
    user.type("poradi", "4").pick("modul", "FP").click("Uložit");
    EXPECT_THAT(positions("T"), ElementsAre("FV:1", "ZP:2", "OP:3", "FP:4"));

    user.pick("polozky", "FV").click("Opravit").type("poradi", "5").press("TAB");
    EXPECT_EQ(user.focus(), "poradi") << "5 is not taken";
    user.type("poradi", "4").click("Uložit");
    EXPECT_THAT(positions("T"), ElementsAre("ZP:1", "OP:2", "FP:3", "FV:4"));
    EXPECT_THAT(positions("F"), ElementsAre("BP:1", "FP:2", "ZV:3", "OV:4"));
}

// Deleting a row in the list does not renumber the rest of its side.
TEST_F(PaymentOrderBounds, ADeletedRowLeavesTheOthersOrders) {
    openList().pick("polozky", "ZP").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_THAT(positions("T"), ElementsAre("FV:1", "OP:3"));
    EXPECT_THAT(positions("F"), ElementsAre("BP:1", "FP:2", "ZV:3", "OV:4"));
}

} // namespace
} // namespace tavelorn
