#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "stock_repost.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Material bought in two layers, 6 at 20 and 14 at 27.50, and a production of two products from ten
/// pieces of it and an hour of work at 50, all permitted at once. Estimated at the oldest layer's 20 a piece
/// before its delivery, the material's voucher then takes what it really drew, 230, as the product does.
struct ProductionPrices : BooksTest {
    ProductionPrices() {
        books.addItem("M", {{skcisl::kodz, "MATER"}});
        books.addItem("P", {{skcisl::kodz, "VYROBK"}});
        books.addWork("W");
        purchase = books.write("FP", {{"M", 6, 20}, {"M", 14, 27.5_d}});
        order = books.write("VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                                   {"M", 10},
                                   {"W", 1, 50}});
        books.permit(order);
    }

    void repost() { EXPECT_TRUE(repostStock(firm.database(), user)); }
    /// "<quantity> for <amount>" of a line's voucher.
    std::string voucher(int line) {
        Cursor vouchers = books.unit("VY").open(skuchb::table, "cislopz");
        vouchers.seek(books.lines(order).at(line)[skpzhb::cislopz]);
        return (vouchers[skuchb::mnoz].toString() + " for " + vouchers[skuchb::cena].toString())
            .toStdString();
    }

    static constexpr int product = 0, material = 1;
    DocumentNumber purchase, order;
};

TEST_F(ProductionPrices, TheMaterialPostsWhatItDrewAndTheProductCostsItAndTheWork) {
    EXPECT_EQ(voucher(material), "10 for 230") << "the save has costed what the delivery drew";
    EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
    repost();
    EXPECT_EQ(voucher(material), "10 for 230");
    EXPECT_EQ(voucher(product), "2 for 280");
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 280.00"));
    EXPECT_EQ(books.balance("121"), 0_d);
}

TEST_F(ProductionPrices, ACorrectedPurchaseOfTheMaterialReachesTheProduct) {
    books.edit(purchase, 1, 14, 30);
    repost();
    // 6 × 20 and 4 × 30 of material, and the work
    EXPECT_EQ(voucher(material), "10 for 240");
    EXPECT_EQ(voucher(product), "2 for 290");
    EXPECT_THAT(books.layers("M"), ElementsAre("10 / 300.00"));
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 290.00"));
    EXPECT_EQ(books.balance("121"), 0_d);
    EXPECT_EQ(books.balance("111"), 0_d);
}

TEST_F(ProductionPrices, MaterialTakenBackComesAtTheAverageOfWhatItsIssueDrew) {
    const QString issue = books.lines(order).at(material)[skpzhb::cislopz];
    books.add(order, {{.kod = "M", .mnoz = 2, .receipt = true, .fields = {{skpzhb::aradek, issue}}}});
    books.permit(order, {{3, 2}});
    EXPECT_EQ(voucher(3), "2 for 40") << "the save takes back the pieces drawn first";
    repost();
    // Two of the ten that drew 230, and the product costs the eight that stayed in it and the work.
    EXPECT_EQ(voucher(3), "2 for 46");
    EXPECT_EQ(voucher(product), "2 for 234");
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 234.00"));
    EXPECT_EQ(books.balance("121"), 0_d);
}

TEST_F(ProductionPrices, AProductNoLongerWaitsForMaterialThatCannotBePriced) {
    // The four pieces from the dearer layer name a receipt that is gone, so no pass can price them.
    Cursor rows = books.unit("SK").open(skrohb::table, "cislopz");
    rows.locate([&](const Record& row) {
        return row[skrohb::cislopz] == books.lines(order).at(material)[skpzhb::cislopz] &&
               row[skrohb::mnoz] == 4;
    });
    WriteContext damage;
    damage.replica = true;
    rows.update({{skrohb::odkazzb, "DL0199999999"}}, damage);
    endsBalanced = false;

    user.expect("neproběhlo kompletní doúčtování skladu");
    repost();
    // After the second stall only the six pieces at 20 count, and the work.
    EXPECT_THAT(books.layers("P"), ElementsAre("2 / 170.00"));
}

} // namespace
} // namespace tavelorn
