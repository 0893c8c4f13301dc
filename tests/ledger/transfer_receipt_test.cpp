#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "stock_repost.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using TransferReceipt = BooksTest;

// Worked by hand: twelve pieces of A1 bought for 100.11 in all go to 02. Its receipt note is corrected to ten
// received; those ten carry their own share of what was sent, 10 × 100.11 / 12 = 83.425, rounded to 83.43,
// and the two still on their way the rest, 16.68, as the re-posting prices them.
TEST_F(TransferReceipt, APartOfATransferReceivedLessKeepsItsOwnShareOfWhatWasSent) {
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    books.write("FP", {{.kod = "A1", .mnoz = 12, .price = 8.34_d, .net = 100.11_d}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 12}});
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 2u);
    const DocumentNumber receipt = books.lastSave().deliveryNotes.back();
    ASSERT_THAT(books.layers("A1", "02"), ElementsAre("12 / 100.11"));

    EXPECT_TRUE(books.edit(receipt, 0, 10));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("10 / 83.43"));
    books.receive(transfer);
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("10 / 83.43", "2 / 16.68"));

    EXPECT_TRUE(repostStock(firm.database(), user));
    const QString log = readText(asFolder(firm.database().folder()) + "DOUCT.TXT");
    EXPECT_EQ(log.split("\r\n").filter(" má být "), QStringList())
        << "the save priced as the re-posting does";
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("10 / 83.43", "2 / 16.68"));
}

} // namespace
} // namespace tavelorn
