#include "core/access/edit_lock.h"
#include "documents/filling/follow_up.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "platform/storage/store.h"
#include "rules/module.h"
#include "support/order_road.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "trade/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

constexpr Field<QString> ajmeno{"AJMENO"};

/// What the steps of an order's road read on the server, counted in round trips.
class RoadReads : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("TAVELORN_TEST_SERVER"))
            GTEST_SKIP() << "counted on the server";
    }

    /// The order taken again, as a follow-up's plan takes it, and what giving it back from `document` costs.
    std::int64_t unlockingCost(const DocumentNumber& order, const QString& itemKind,
                               const DocumentNumber& document) {
        Bookkeeper& books = road.books();
        Cursor headers = openHeaders(books.unitOf(order));
        EXPECT_TRUE(headers.seek(order) && ZamkniD(headers));
        EXPECT_EQ(books.header(order)[ajmeno], session().gaktzamek);
        const std::int64_t start = serverRoundTrips();
        UnLockSD(books.unitOf(document), itemKind, document);
        const std::int64_t cost = serverRoundTrips() - start;
        EXPECT_EQ(books.header(order)[ajmeno], "") << "given back";
        return cost;
    }

    TestFirm firm{{registerRules, registerDocuments, registerTrade}};
    ScriptedPrompter user;
    OrderRoad road{firm.database(), 3};
};

TEST_F(RoadReads, ASavedDocumentGivesItsSourceOrderBackInOneRoundTrip) {
    const OrderTrip trip = road.travel();
    // The invoice's items, kept from its save's transactions, and the order's header, kept from the lock's
    // transaction, read in the transaction that gives it back, sent whole
    EXPECT_EQ(unlockingCost(trip.order, "UCHB", trip.invoice), 1);
    // The note's header, then its source's the same way
    EXPECT_EQ(unlockingCost(trip.order, "ZBHB", trip.note), 1);
}

TEST_F(RoadReads, AnInvoicesPlanLocksItsOrderInOneRoundTrip) {
    const OrderTrip trip = road.travel();
    const std::int64_t start = serverRoundTrips();
    const std::optional<FollowUp> plan = planFollowUp(
        firm.database(), {.source = trip.order, .kind = "UC", .location = "01", .underName = true});
    // The order's header, kept from the transaction that gave it back, found in the one that locks it, sent
    // whole
    EXPECT_EQ(serverRoundTrips() - start, 1);
    ASSERT_TRUE(plan && plan->lockedSource);
    EXPECT_EQ(road.books().header(trip.order)[ajmeno], session().gaktzamek);
    releaseSource(firm.database(), *plan);
}

} // namespace
} // namespace tavelorn
