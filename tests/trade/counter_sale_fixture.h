#pragma once

#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavelorn {

/// Goods A1 at 100 Kč without VAT, ten in stock, at a counter whose unit opens the given layout.
class CounterSaleFixture : public testing::Test {
protected:
    void open(int layout) {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addSalePrice("A1", 100_d);
        books->write("FP", {{"A1", 10, 60}});
        books->addPartner("ZAKAZNIK");
        books->changeUnit("PP", {{syjedn::wdno, layout}, {syjedn::prkod, "ZAKAZNIK"}});
        shell.set("RYCHLYKOD", false, {"PP"});
        session().gsklokace = "01";
    }
    /// The counter's last sale, none before the first.
    DocumentNumber lastSale() {
        Cursor headers = openHeaders(books->unit("PP"));
        return headers.seekLast(Prefix{"PP01"}) ? headers[sypohb::doklad] : DocumentNumber();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
