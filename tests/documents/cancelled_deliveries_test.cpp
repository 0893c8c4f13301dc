#include "support/books_test.h"

namespace tavelorn {
namespace {

using CancelledDeliveries = BooksTest;

// With commission receipts switched off for a location (PLNZLOKACE), the save still cancels the delivery of a
// cancelled item, under the right DELDODL as under the caller's flag DEL_DODACI_LIST: of 10 bought, 4 ordered
// and delivered leave 6, and the cancel brings the 4 back.
TEST_F(CancelledDeliveries, AreCancelledAlsoWhereCommissionReceiptsAreOff) {
    books.write("FP", {{"A1", 10, 100}});
    firm.set("PLNZLOKACE", "02", {"OP"});
    for (const bool byRight : {true, false}) {
        firm.set("DELDODL", byRight, {"OP"});
        books.options.DEL_DODACI_LIST = !byRight;
        const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
        books.permit(order);
        ASSERT_FALSE(books.deliver(order).isEmpty());
        ASSERT_EQ(books.stock("A1"), 6_d);
        EXPECT_TRUE(books.cancel(order, 0)) << byRight;
        EXPECT_EQ(books.stock("A1"), 10_d) << byRight;
    }
}

} // namespace
} // namespace tavelorn
