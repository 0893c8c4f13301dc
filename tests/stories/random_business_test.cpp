/*
 * Checks the books in two ways: a run of random business must end without faults, and the
 * invariants themselves must notice a wrong figure. The second test keeps the checks honest, as
 * one that never fails would prove nothing.
 */
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/tables/transaction.h"
#include "support/books_test.h"
#include "support/invariants.h"
#include "support/random_business.h"

namespace tavelorn {
namespace {

/// `tools/bench soak` is the long run.
TEST(RandomBusiness, LeavesTheBooksRight) {
    constexpr int steps = 250;
    const BusinessReport report = doRandomBusiness(1, steps);
    EXPECT_EQ(report.faults.join('\n').toStdString(), "");
    int done = 0;
    for (const auto& [kind, count] : report.steps)
        done += count.done;
    // Steps that come to nothing leave no faults either, so at least 167 of the 250 must have been
    // done (500 / 3 is cut to 166).
    EXPECT_GT(done, steps * 2 / 3);
}

using Invariants = BooksTest;

TEST_F(Invariants, AreBrokenByAnyWrongFigure) {
    // The purchase has a serial number and is paid so that the tables below have rows to falsify.
    books.pay(books.write("FP", {{"A1", 1, 100, "01", {"S1"}}}));
    const Unit unit = books.unit("FP");
    ASSERT_THAT(brokenInvariants(unit), testing::IsEmpty());

    WriteContext behindTheRules;
    behindTheRules.replica = true;
    const std::pair<TableStem, Field<Decimal>> figures[]{
        {skpzhb::table, skpzhb::mnozuc}, {skstlo::table, skstlo::rezvyd}, {skrohb::table, skrohb::zbcena},
        {skstsc::table, skstsc::stav},   {sypohb::table, sypohb::dph},    {sypohb::table, sypohb::mdcastka},
        {sypohb::table, sypohb::uhraz},  {syjedn::table, syjedn::devvyd}, {uckohb::table, uckohb::odkazn},
        {obprtn::table, obprtn::dplneni}};
    for (const auto& [table, field] : figures) {
        // Never committed, so each wrong figure is gone before the next is tried; otherwise the
        // first would make all later passes succeed.
        const Transaction undone(firm.database());
        Cursor rows = unit.open(table);
        for (const Record& row : rows.all())
            rows.update({{field, row[field] + 1}}, behindTheRules);
        EXPECT_THAT(brokenInvariants(unit), testing::Not(testing::IsEmpty())) << field.name();
    }
}

} // namespace
} // namespace tavelorn
