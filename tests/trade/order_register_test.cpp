// The register of orders: an order's reservations and its invoice, reached from the menu's module.

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

struct OrderRegister : testing::Test {
    OrderRegister() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        order = books.write("OP", {{"A1", 4, 200}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

TEST_F(OrderRegister, AnOrderIsReservedAndInvoicedFromTheRegister) {
    user.start([] { GENMODUL("OP"); });
    EXPECT_THAT(user.headers("doklady"), Contains("Číslo")) << "the orders list has its columns";
    EXPECT_THAT(user.column("pozadavky", "Kód"), ElementsAre("A1"));
    user.click("Rezervace");
    ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    user.click("Povolit").click("Uložit");
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], 4_d);
    EXPECT_EQ(books.state("A1")[skstlo::povvyd], 4_d);
    EXPECT_THAT(user.column("pozadavky", "Kód"), ElementsAre("A1")) << "back in the register";

    user.click("Fakturace");
    EXPECT_TRUE(user.title().contains("Nový doklad"));
    EXPECT_EQ(books.header(order)[sypohb::ajmeno].trimmed(), session().gaktzamek.trimmed())
        << "the order waits for its invoice";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderRegister, TheRightsDecideWhatTheButtonsOffer) {
    firm.set("REZE", false, {.module = "OP"});
    firm.set("BLKFAKTUR", true, {.module = "OP"});
    firm.set("IKONEC", true, {.module = "OP"});
    user.start([] { GENMODUL("OP"); });
    EXPECT_FALSE(user.isEnabled("rezervace"));
    EXPECT_FALSE(user.isEnabled("fakturace"));
    EXPECT_TRUE(user.isChecked("nevyfakturovane"));
    EXPECT_EQ(user.rows("doklady").size(), 1u) << "an order of 800 is not invoiced";
}

} // namespace
} // namespace tavelorn
