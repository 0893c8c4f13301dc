#pragma once

// The plant stock-taking of rod at location 01 and what it counts: 100 kg of pickled and 30 kg of unpickled
// rod received on 2 March on a purchase invoice (no pieces), and a sale that each test makes of them.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include "rod_batches.h"

#include <gtest/gtest.h>

namespace tavelorn {

class RodStockTaking : public testing::Test {
protected:
    RodStockTaking() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem(rod, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        books->addPartner("INVENTURA");
        books->on(Date(2026, 3, 2));
        books->write("FP", {batch(100, pickled), batch(30, unpickled)});
    }

    static Line batch(Decimal weight, const QString& text) { return batchOf(rod, weight, text); }

    /// Sold on a received order of the day and delivered.
    void sell(const Date& day, const Line& line) {
        books->on(day);
        const DocumentNumber sale = books->write("OP", {line});
        books->permit(sale);
        books->deliver(sale);
    }

    void open() {
        user.start([] { showNamedWindow("wqvt04", "qvt04"); });
    }

    /// Opens the window and fills the rod of location 01 for the day, as the user types it.
    void fill(const QString& day) {
        open();
        user.type("lokace", "01").press("ENTER");
        user.pick("druh", "Válcovaný drát").press("ENTER");
        user.press("CTRL+A").type(day).press("ENTER");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
