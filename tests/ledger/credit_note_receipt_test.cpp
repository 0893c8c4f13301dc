#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "stock_repost.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Two numbered pieces bought for 100 and 120 and sold on one line, so that they left at 220 together.
struct CreditNoteReceipt : BooksTest {
    CreditNoteReceipt() {
        books.addItem("S", {{skcisl::serno, true}});
        books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
        books.write("FP", {{"S", 1, 100, "01", {"N1"}}, {"S", 1, 120, "01", {"N2"}}});
        sale = books.write("FV", {{"S", 2, 300, "01", {"N1", "N2"}}});
    }

    DocumentNumber sale;
};

TEST_F(CreditNoteReceipt, APieceComesBackAtTheAverageOfItsLineAndTheLastTakesTheRest) {
    books.credit(sale, {{0, 1, {"N2"}}});
    EXPECT_THAT(books.layers("S"), ElementsAre("1 / 110.00 #N2"));
    EXPECT_EQ(books.balance("504"), 110_d);

    books.credit(sale, {{0, 1, {"N1"}}});
    EXPECT_THAT(books.layers("S"), ElementsAre("1 / 110.00 #N2", "1 / 110.00 #N1"));
    EXPECT_EQ(books.balance("504"), 0_d);

    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_THAT(books.layers("S"), ElementsAre("1 / 110.00 #N2", "1 / 110.00 #N1"))
        << "the re-posting agrees";
}

/// The customer sends back a piece of an invoice whose goods have not left yet: it comes back at the credit
/// note's price for want of another, and at the value at which the goods left once they leave, as the
/// re-posting gives it.
TEST_F(BooksTest, GoodsThatCameBackFirstTakeTheirValueWhenTheGoodsLeave) {
    books.addItem("B1");
    books.changeUnit("FV", {{syjedn::dlvyd, false}, {syjedn::dlprij, true}});
    books.write("FP", {{"B1", 3, 10}});
    const DocumentNumber sale = books.write("FV", {{"B1", 3, 50}});
    books.credit(sale, {{0, 1}});
    EXPECT_THAT(books.layers("B1"), ElementsAre("3 / 30.00", "1 / 50.00"));

    books.deliver(sale);
    EXPECT_THAT(books.layers("B1"), ElementsAre("1 / 10.00"));
    EXPECT_EQ(books.balance("132"), 10_d);

    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_THAT(books.layers("B1"), ElementsAre("1 / 10.00")) << "the re-posting agrees";
}

/// Goods received free of charge left at nothing, and come back at nothing; the re-posting agrees, and does
/// not wait for them to be worth more.
TEST_F(BooksTest, GoodsThatLeftAtNothingComeBackAtNothing) {
    books.addItem("B2");
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    books.write("FP", {{"B2", 2, 0}});
    const DocumentNumber sale = books.write("FV", {{"B2", 2, 50}});
    books.credit(sale, {{0, 1}});
    EXPECT_THAT(books.layers("B2"), ElementsAre("1 / 0.00"));

    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_THAT(books.layers("B2"), ElementsAre("1 / 0.00"));
}

} // namespace
} // namespace tavelorn
