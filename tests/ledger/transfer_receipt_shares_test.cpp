// A transfer received in two parts, re-priced after its purchase was corrected: each receipt takes its share
// of what the issue drew, and the last the rest.

#include "handles/syjedn.h"
#include "stock_repost.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using TransferShares = BooksTest;

// Worked by hand: ten pieces bought at 9.00 go to 02, four of them received first and six later. The purchase
// corrected to 9.50 makes the issue worth 95.00; re-posted, the four take 4 × 95 / 10 = 38.00 and the six the
// remaining 57.00.
TEST_F(TransferShares, TwoReceiptsOfATransferShareWhatItsIssueDrew) {
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    const DocumentNumber purchase = books.write("FP", {{"A1", 10, 9}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 10}});
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 2u);
    const DocumentNumber receipt = books.lastSave().deliveryNotes.back();
    ASSERT_TRUE(books.edit(receipt, 0, 4));
    books.receive(transfer);
    ASSERT_THAT(books.layers("A1", "02"), ElementsAre("4 / 36.00", "6 / 54.00"));

    books.edit(purchase, 0, 10, 9.5_d);
    EXPECT_TRUE(repostStock(firm.database(), user));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("4 / 38.00", "6 / 57.00"));
    EXPECT_EQ(books.stockValue(), 95_d);
}

} // namespace
} // namespace tavelorn
