#include "handles/ucprkd.h"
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

// A stored delivery row is cancelled without the tests of its accounts: once delivered, the goods' group may
// have lost its counter accounts and the cancel still brings the 4 back, where a new delivery is refused.
TEST_F(CancelledDeliveries, AreCancelledWithoutTheTestsOfTheirAccounts) {
    books.write("FP", {{"A1", 10, 100}});
    books.options.DEL_DODACI_LIST = true;
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    books.permit(order);
    ASSERT_FALSE(books.deliver(order).isEmpty());
    ASSERT_EQ(books.stock("A1"), 6_d);
    Cursor pairs = books.unit("UC").open(ucprkd::table, "kodzp");
    for (bool found = pairs.seek("ZBOZI"); found && !pairs.atEnd() && pairs[ucprkd::kodz] == "ZBOZI";
         found = pairs.next())
        pairs.update({{ucprkd::ucetspo, "999"}, {ucprkd::ucetspr, "999"}});

    EXPECT_TRUE(books.cancel(order, 0));
    EXPECT_EQ(books.stock("A1"), 10_d);

    const DocumentNumber another = books.write("OP", {{"A1", 2, 200}});
    books.permit(another);
    user.expect("Nepodařilo se");
    books.deliver(another);
    user.verify();
    EXPECT_EQ(books.stock("A1"), 10_d);
}

} // namespace
} // namespace tavelorn
