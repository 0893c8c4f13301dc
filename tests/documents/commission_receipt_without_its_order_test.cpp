// Commission goods received as they are sold, when the order of one of their commission receipts has been
// removed meanwhile.

#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using CommissionReceiptWithoutItsOrder = BooksTest;

// By hand: 4 of the commission goods K in stock; two commission orders permit 5 each, the first stored
// first. Another user removes the first order's header. A sale of 7 needs 3 more than the free 4. The first
// receipt row's order header is not found, so that row is passed over; the second row gives the smaller of 3
// and 5, so 3 are received under the second order: its delivered quantity is 3, the first's stays 0, and the
// stock is 4 + 3 = 7 (the sale itself issues nothing here, its unit makes no delivery notes).
TEST_F(CommissionReceiptWithoutItsOrder, IsPassedOverAndTheNextReceiptCovers) {
    books.addItem("K", {{skcisl::komise, true}});
    books.write("FP", {{"K", 4, 10}});
    const DocumentNumber first = books.write("OV", {{"K", 5, 30}});
    books.permit(first);
    const DocumentNumber second = books.write("OV", {{"K", 5, 30}});
    books.permit(second);
    ASSERT_EQ(books.request(second)[skpzhb::mnpovo], 5_d);
    books.changeUnit("PP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    Cursor headers = openHeaders(books.unitOf(first));
    ASSERT_TRUE(headers.locate([&](const Record& header) { return header[sypohb::doklad] == first; }));
    headers.remove(WriteContext(books.unitOf(first)));

    const DocumentNumber sale = books.write("PP", {{"K", 7, 50}});
    EXPECT_EQ(books.lines(sale).size(), 1u);
    EXPECT_EQ(books.request(first)[skpzhb::dodano], 0_d);
    EXPECT_EQ(books.request(second)[skpzhb::dodano], 3_d);
    EXPECT_EQ(books.stock("K"), 7_d);
}

} // namespace
} // namespace tavelorn
