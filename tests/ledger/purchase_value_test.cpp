/*
 * Checks which value a bought layer has after re-posting when its stock value differs from
 * quantity times price. Each test writes a document whose line carries both figures, runs the
 * re-posting and compares the layers left in stock. What decides is the card's `dn`, the kind of
 * document and the run's `inneprepdn`.
 */
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "stock_repost.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Ten pieces bought for 100 each, whose stock value carries 100 of incidental costs, as the window of a
/// received invoice spreads them.
struct PurchaseValue : BooksTest {
    DocumentNumber buy(const QString& kod) {
        // The price gives 10 × 100 = 1,000, so a layer at 1,100 still holds the costs and one at
        // 1,000 has lost them.
        return books.write("FP",
                           {{.kod = kod, .mnoz = 10, .price = 100, .fields = {{skuchb::skcena, 1100}}}});
    }
    void repost(const StockRunOptions& options = {}) {
        EXPECT_TRUE(repostStock(firm.database(), user, options));
    }
};

TEST_F(PurchaseValue, IncidentalCostsOfTheCardStayInTheStockValue) {
    books.addItem("C", {{skcisl::dn, 2}});
    buy("C");
    buy("A1");
    EXPECT_THAT(books.layers("C"), ElementsAre("10 / 1100.00"));
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1100.00"));
    repost();
    EXPECT_THAT(books.layers("C"), ElementsAre("10 / 1100.00"));
    EXPECT_THAT(books.layers("A1"), ElementsAre("10 / 1000.00")) << "a card without them takes the price";
}

TEST_F(PurchaseValue, ADearerInvoiceRaisesTheValueWithCostsUnlessTheCallerForbidsIt) {
    books.addItem("C", {{skcisl::dn, 3}});
    const DocumentNumber purchase = buy("C");
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    books.write("FV", {{"C", 1, 200}});
    books.edit(purchase, 0, 10, 120);

    // The run with the option must come first, as the plain one raises the value for good. One
    // piece of ten is sold: 1,100 − 110 leaves 990, and at the new price 1,200 − 120 leaves 1,080.
    repost({.inneprepdn = true});
    EXPECT_THAT(books.layers("C"), ElementsAre("9 / 990.00"));
    repost();
    EXPECT_THAT(books.layers("C"), ElementsAre("9 / 1080.00"));
}

TEST_F(PurchaseValue, AnInternalDocumentTakesItsPriceWhateverTheCardSays) {
    books.addItem("C", {{skcisl::dn, 2}});
    const DocumentNumber document =
        books.write("ID", {{.kod = "C", .mnoz = 10, .price = 100, .fields = {{skuchb::skcena, 1100}}}},
                    {.partner = {}, .receipt = true});
    // The save keeps the 1,100 it was given, so the 1,000 found on the line below comes from the
    // re-posting.
    EXPECT_EQ(books.lines(document).at(0)[skuchb::skcena], 1100_d);
    repost();
    EXPECT_THAT(books.layers("C"), ElementsAre("10 / 1000.00"));
    EXPECT_EQ(books.lines(document).at(0)[skuchb::skcena], 1000_d);
}

} // namespace
} // namespace tavelorn
