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

} // namespace
} // namespace tavelorn
