#pragma once

// The stock of one rod and one coil at location 01, bought, sold and drawn by the bookkeeper, on the unit
// VY01, which keeps no states here: what the wire stock card is worked out from.

#include "core/context/session.h"
#include "handles/vystav.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "wire/statements/operation_order.h"

#include "rod_batches.h"

#include <gtest/gtest.h>

namespace tavelorn {

const QString coil = "H0250K0500TR";

/// Each test adds the rod's and the coil's cards as it needs them.
class RodAndCoil : public testing::Test {
protected:
    RodAndCoil() {
        shell.logIn();
        books.emplace(session().firm());
        for (Cursor states = books->unit("VY").open(vystav::table); states.top();)
            states.remove();
    }

    /// Bought on an issued order and delivered.
    void buy(const Line& line) {
        const DocumentNumber order = books->write("OV", {line});
        books->permit(order);
        books->deliver(order);
    }
    /// Sold on a received order and delivered.
    void sell(const Line& line) {
        const DocumentNumber order = books->write("OP", {line});
        books->permit(order);
        books->deliver(order);
    }

    /// An operation of a plant of VY01 at location 01 from the pickled rod, saved as the statements save it.
    void produce(const QString& product, const QString& productBatch, Decimal weight) {
        const OrderSave saved =
            saveOperationOrder({.plant = {.provoz = "TAH1", .found = true, .lokace = "01"},
                                .location = "01",
                                .date = session().gdatum,
                                .product = product,
                                .productSerial = productBatch,
                                .quantity = weight,
                                .pieces = 1,
                                .input = rod,
                                .batch = pickled});
        ASSERT_FALSE(saved.number.isEmpty());
    }

    /// February: 1000 kg of pickled rod bought, 100 kg of it sold. March: 500 kg of unpickled rod bought,
    /// 200 kg pickled sold, 300 kg pickled drawn into the coil, 40 kg pickled blasted outside into unpickled
    /// (an order whose product is the rod itself), 10 kg unpickled written off. April: 50 kg pickled sold,
    /// which March does not see.
    void history() {
        books->on(Date(2026, 2, 10));
        buy(batchOf(rod, 1000, pickled));
        sell(batchOf(rod, 100, pickled));
        books->on(Date(2026, 3, 5));
        buy(batchOf(rod, 500, unpickled));
        sell(batchOf(rod, 200, pickled));
        produce(coil, "C9D       |M |  |HL|", 300);
        produce(rod, unpickled, 40);
        books->write("ID", {batchOf(rod, 10, unpickled)});
        books->on(Date(2026, 4, 2));
        sell(batchOf(rod, 50, pickled));
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
