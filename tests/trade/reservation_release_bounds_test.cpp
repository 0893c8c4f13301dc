#include "reserving_unit.h"

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// A second unit of received orders, OP02, reserving what it takes, and an order of OP01 whose two items of 3
/// and 4 are linked to one row of OP02; ARSNIZREZE runs after each save in OP01.
struct ReservationReleaseBounds : testing::Test {
    ReservationReleaseBounds() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 50}});
        addReservingUnits(firm);
        second.emplace(firm.database(), "02");
        session().gsklokace = "01";
    }

    /// Links both items of a new order of OP01 to the row, as items taken over from it are.
    DocumentNumber linkedOrder(const DocumentNumber& to) {
        const QString key = second->request(to).padded(skpzhb::cislopz);
        firm.set("POULOZENI", "ARSNIZREZE", {.module = "OP"});
        const DocumentNumber order = books.write("OP", {{"A1", 3, 100}, {"A1", 4, 100}});
        Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
        for (int line : {0, 1}) {
            EXPECT_TRUE(items.seek(books.request(order, line)[skpzhb::cislopz]));
            items.update(Record(items.record()).set(skpzhb::aradek, key));
        }
        return order;
    }

    void saveAgain(const DocumentNumber& order) {
        user.start([order] { openDocument(order); }).click("uloz").click("Uložit");
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    std::optional<Bookkeeper> second;
    User user;
};

// A row of 5 whose links take 3 + 4 = 7 keeps 0 reserved, not −2, and nothing on its other levels.
TEST_F(ReservationReleaseBounds, LinksBeyondTheOpenQuantityLeaveNothingReserved) {
    const DocumentNumber linked = second->write("OP", {{"A1", 5, 100}});
    ASSERT_EQ(second->request(linked)[skpzhb::mnreze], 5_d);
    saveAgain(linkedOrder(linked));
    const Record row = second->request(linked);
    EXPECT_EQ(row[skpzhb::mnreze], 0_d);
    EXPECT_EQ(row[skpzhb::mnobje] + row[skpzhb::mnblok] + row[skpzhb::mnpovo], 0_d);
}

// The row linked to was cancelled by another login meanwhile: the save goes through without a word and the
// row stays cancelled.
TEST_F(ReservationReleaseBounds, ARowCancelledMeanwhileIsLeftAlone) {
    const DocumentNumber linked = second->write("OP", {{"A1", 10, 100}});
    const DocumentNumber order = linkedOrder(linked);
    ASSERT_TRUE(second->cancel(linked));
    saveAgain(order);
    EXPECT_TRUE(second->lines(linked).empty()) << "still cancelled";
}

} // namespace
} // namespace tavelorn
