// Commission goods sold while the stock set has no unit for delivery notes.

#include "core/writes/write_context.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using CommissionReceiptWithoutANoteUnit = BooksTest;

// By hand: 4 of the commission goods K in stock and one commission order that permits 5. The delivery-note
// unit of the stock set is removed. A sale of 7 needs 3 more than the free 4; the order's row would give the
// smaller of 3 and 5, but no note can be made for it, so that part is passed over without a word: nothing is
// received (delivered 0, stock still 4) and the sale is stored with its one line.
TEST_F(CommissionReceiptWithoutANoteUnit, ReceivesNothingAndTheSaleIsStored) {
    books.addItem("K", {{skcisl::komise, true}});
    books.write("FP", {{"K", 4, 10}});
    const DocumentNumber order = books.write("OV", {{"K", 5, 30}});
    books.permit(order);
    ASSERT_EQ(books.request(order)[skpzhb::mnpovo], 5_d);
    books.changeUnit("PP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    const Unit notes = books.unit("DL");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("DL", notes.number()));
    units.remove(WriteContext(notes));

    const DocumentNumber sale = books.write("PP", {{"K", 7, 50}});
    EXPECT_EQ(books.lines(sale).size(), 1u);
    EXPECT_EQ(books.request(order)[skpzhb::dodano], 0_d);
    EXPECT_EQ(books.stock("K"), 4_d);
}

} // namespace
} // namespace tavelorn
