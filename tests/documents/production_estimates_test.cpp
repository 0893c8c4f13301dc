#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using ProductionEstimates = BooksTest;

// By hand: M bought first 5 at 10 at location 02, then 6 at 20 at 01, and 3 at 30 at 01 after that. Material
// of 10 permitted at 01 and not yet delivered is estimated at the oldest layer with stock at its own
// location: 10 × 20 = 200, never at the cheaper layer of 02. Once 01's first layer is sold out, the next one:
// 10 × 30.
TEST_F(ProductionEstimates, TakeTheOldestLayerWithStockAtTheirOwnLocation) {
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.write("FP", {{"M", 5, 10, "02"}});
    books.write("FP", {{"M", 6, 20, "01"}, {"M", 3, 30, "01"}});
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    const auto estimate = [&](const DocumentNumber& order) {
        Cursor vouchers = books.unit("VY").open(skuchb::table, "cislopz");
        if (!vouchers.seek(books.lines(order).at(1)[skpzhb::cislopz]))
            return std::string("none");
        return (vouchers[skuchb::mnoz].toString() + " for " + vouchers[skuchb::cena].toString())
            .toStdString();
    };
    const auto produce = [&] {
        const DocumentNumber order = books.write(
            "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
        books.permit(order, {{1, 10}});
        return order;
    };

    EXPECT_EQ(estimate(produce()), "10 for 200");
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    books.write("FV", {{"M", 6, 50, "01"}});
    ASSERT_EQ(books.stock("M"), 3_d);
    EXPECT_EQ(estimate(produce()), "10 for 300");
}

} // namespace
} // namespace tavelorn
