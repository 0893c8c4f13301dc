#include "handles/skjelo.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using TransferReceipts = BooksTest;

// By hand: 10 of A1 at 01; a transfer of 5 to 03 and one of 3 to 04, both locations receiving at once.
// One delivery note issues both transfers' lines: its save makes a single receipt note, headed with the
// first transfer's receiving location 03, and both receipts go into it, each at its own location.
TEST_F(TransferReceipts, OneNoteIssuingTwoTransfersReceivesBothUnderTheFirstOnesLocation) {
    books.changeUnit("SP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.addLocation("03", {{skjelo::dlprij, true}});
    books.addLocation("04", {{skjelo::dlprij, true}});
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber toThree = books.transfer("01", "03", {{"A1", 5}});
    const DocumentNumber toFour = books.transfer("01", "04", {{"A1", 3}});

    books.deliver({{toThree, Part{.line = 0, .mnoz = 5}}, {toFour, Part{.line = 0, .mnoz = 3}}});
    ASSERT_TRUE(books.lastSave().ok());
    ASSERT_EQ(books.lastSave().deliveryNotes.size(), 1u);
    const DocumentNumber receipt = books.lastSave().deliveryNotes.front();
    EXPECT_EQ(books.header(receipt)[sypohb::zlokace], "03");
    const std::vector<Record> rows = books.lines(receipt);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][skzbhb::lokace], "03");
    EXPECT_EQ(rows[0][skzbhb::mnoz], 5_d);
    EXPECT_TRUE(rows[0][skzbhb::skstr]);
    EXPECT_EQ(rows[1][skzbhb::lokace], "04");
    EXPECT_EQ(rows[1][skzbhb::mnoz], 3_d);
    EXPECT_TRUE(rows[1][skzbhb::skstr]);
    EXPECT_EQ(books.stock("A1"), 2_d);
    EXPECT_EQ(books.stock("A1", "03"), 5_d);
    EXPECT_EQ(books.stock("A1", "04"), 3_d);
}

} // namespace
} // namespace tavelorn
