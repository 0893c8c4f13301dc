// The quantity of an issued-invoice item in the window S2, held to what the order's line still allows.

#include "codelists/module.h"
#include "documents/filling/follow_up.h"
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

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An order of ALFA for four A1, delivered whole, invoiced from the order in the item window S2.
struct IssuedInvoiceItemS2Quantity : testing::Test {
    IssuedInvoiceItemS2Quantity() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        books.changeUnit("FV", {{syjedn::bezdod, false}});
        firm.set("POLWDNO", "S2", {.module = "FV"});
        firm.set("INS", true, {.module = "FV", .unit = "01"});
        order = books.write("OP", {{"A1", 4, 200}});
        books.permit(order);
        books.deliver(order);
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

/// Four delivered, none invoiced before: five is refused, three is taken without a word under no HLASSNIZ.
TEST_F(IssuedInvoiceItemS2Quantity, AnOrdersLineIsInvoicedUpToWhatWasDelivered) {
    ASSERT_EQ(books.request(order)[skpzhb::dodano], 4_d);
    ASSERT_EQ(books.request(order)[skpzhb::mnozuc], 0_d);
    user.start([this] { GENDOKLAD({.source = order, .kind = "UC"}); });
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("4,000"));
    user.pickRow("polozky", 0).click("Edituj");
    EXPECT_EQ(user.title(), "Detail položky faktury vydané");
    user.page("Cena").type("mnoz", "5").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "4,000") << "more than the order's line delivered";
    EXPECT_EQ(user.focus(), "mnoz");
    user.type("mnoz", "3").press("TAB");
    EXPECT_FALSE(user.isAsked("")) << "no word about the delivered quantity without HLASSNIZ";
    EXPECT_EQ(user.text("mnoz"), "3,000");
    user.click("Ulož");
    if (user.title() == "Detail položky faktury vydané")
        user.click("Skončit");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("3,000"));
    EXPECT_EQ(user.text("doklcena"), "726,00") << "3 × 200 × 1,21";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
