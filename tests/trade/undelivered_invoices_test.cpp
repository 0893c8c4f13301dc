#include "codelists/module.h"
#include "documents/module.h"
#include "handles/skrohb.h"
#include "handles/syjedn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// Ten of A1 at each of locations 01 and 02, and an invoice of ALFA that sold three from 01 and two from 02
/// without delivering them.
struct UndeliveredInvoices : testing::Test {
    UndeliveredInvoices() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addLocation("02");
        books.write("FP", {{"A1", 10, 50, "01"}, {"A1", 10, 50, "02"}});
        books.write("FV", {{"A1", 3, 100, "01"}, {"A1", 2, 100, "02"}});
    }

    /// What still waits for its delivery, by location.
    QStringList waiting() {
        QStringList rows;
        for (const Record& layer : books.unit("SK").open(skrohb::table).all()) {
            if (!layer[skrohb::cislouc].isEmpty() && layer[skrohb::cislozb].isEmpty())
                rows << layer[skrohb::lokace] + " " + layer[skrohb::mnoz].toString();
        }
        return rows;
    }

    User& run() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        return user.choose("Správa", "Údržba", "Dodání nedodaných faktur…");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(UndeliveredInvoices, WhatCannotBeDeliveredIsTriedTwiceAndReported) {
    ASSERT_EQ(waiting(), (QStringList{"01 3", "02 2"}));
    run().sees("které nebylo možno dodat").click("OK");
    user.sees("Akce je dokončena.").click("OK");
    EXPECT_EQ(waiting(), (QStringList{"01 3", "02 2"})) << "the unit delivers nothing by itself";
    EXPECT_EQ(books.stock("A1", "01"), 10_d);
}

TEST_F(UndeliveredInvoices, AUnitThatDeliversAtOnceDeliversTheWaitingItems) {
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    run().sees("Akce je dokončena.").click("OK");
    EXPECT_TRUE(waiting().isEmpty());
    EXPECT_EQ(books.stock("A1", "01"), 7_d);
    EXPECT_EQ(books.stock("A1", "02"), 8_d);
}

} // namespace
} // namespace tavelorn
