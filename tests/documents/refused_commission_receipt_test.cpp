#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/ucprkd.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using RefusedCommissionReceipt = BooksTest;

// By hand: 4 of the commission goods K in stock and 5 permitted on a commission receipt; a sale of 7 needs 3
// of them, but the receipt's counter account (that of receipts of the goods' group) is no account, so the
// receipt is refused: the user is told "Nepodařilo se přijmout komisi 01 K", nothing is received, and the
// sale itself is stored.
TEST_F(RefusedCommissionReceipt, IsToldWithItsLocationAndItemAndTheSaleIsStored) {
    books.addItem("K", {{skcisl::komise, true}});
    books.write("FP", {{"K", 4, 10}});
    const DocumentNumber commission = books.write("OV", {{"K", 5, 30}});
    books.permit(commission);
    ASSERT_EQ(books.request(commission)[skpzhb::mnpovo], 5_d);
    books.changeUnit("PP", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    Cursor pairs = books.unit("UC").open(ucprkd::table, "kodzp");
    for (bool found = pairs.seek("ZBOZI"); found && !pairs.atEnd() && pairs[ucprkd::kodz] == "ZBOZI";
         found = pairs.next())
        pairs.update({{ucprkd::ucetspo, "999"}});

    user.expect("Nepodařilo se přijmout komisi 01 K");
    const DocumentNumber sale = books.write("PP", {{"K", 7, 50}});
    user.verify();
    EXPECT_EQ(books.request(commission)[skpzhb::dodano], 0_d);
    EXPECT_EQ(books.stock("K"), 4_d);
    EXPECT_EQ(books.lines(sale).size(), 1u);
}

} // namespace
} // namespace tavelorn
