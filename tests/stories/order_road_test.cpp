// An order received of many lines taken along its road without a window: entered, permitted, delivered,
// invoiced and posted. What the benchmark times must leave the books as a user's windows would.

#include "consistency/consistency.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/order_road.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(OrderRoadStory, EachTripLeavesTheOrderDeliveredInvoicedAndPostedInSoundBooks) {
    const TestFirm firm({registerRules, registerDocuments, registerTrade});
    const ScriptedPrompter user;
    OrderRoad road(firm.database(), 20);
    Bookkeeper& books = road.books();
    const Decimal stockBefore = books.stockValue();

    for (int trip = 1; trip <= 2; ++trip) {
        const OrderTrip done = road.travel();
        const std::vector<Record> requests = books.lines(done.order);
        ASSERT_EQ(requests.size(), 20u) << trip;
        for (const Record& request : requests) {
            EXPECT_EQ(request[skpzhb::mnoz], 3_d);
            EXPECT_EQ(request[skpzhb::dodano], 3_d) << "delivered";
            EXPECT_EQ(request[skpzhb::mnozuc], 3_d) << "invoiced";
        }
        EXPECT_EQ(books.lines(done.note).size(), 20u);
        EXPECT_EQ(books.header(done.invoice)[sypohb::odoklad], done.order);
        EXPECT_EQ(books.stock(OrderRoad::goods(19)), Decimal(1'000'000 - 3 * trip));

        // 20 lines of 3 pieces at 100 to 119 Kč with 21 % VAT make 7949.70, and the rounding line the rest
        const std::vector<Record> items = books.lines(done.invoice);
        ASSERT_EQ(items.size(), 21u);
        EXPECT_EQ(items.back()[skuchb::dcena], 0.30_d);
        EXPECT_EQ(books.header(done.invoice)[sypohb::devcastka], 7'950_d) << trip;
        EXPECT_FALSE(books.postings(done.invoice).isEmpty());
    }
    EXPECT_EQ(books.balance(""), 0_d);
    EXPECT_EQ(books.stockValue(), stockBefore - 2 * 3 * 20 * 50_d) << "each piece was bought at 50 Kč";
    EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty());
}

} // namespace
} // namespace tavelorn
