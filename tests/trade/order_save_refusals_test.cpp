// What the save of an order refuses and what it completes by itself: an order without its partner, and the
// requested date left empty, which the save fills with the issue date unless the user's right leaves it so.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct OrderSaveRefusals : testing::Test {
    OrderSaveRefusals() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(OrderSaveRefusals, AnOrderWithoutItsPartnerIsNotSaved) {
    for (const char* module : {"OP", "OV"}) {
        SCOPED_TRACE(module);
        user.start([module] { openNewDocument(module, "01"); });
        user.click("Uložit").sees(messageText("ULOZENI", 12)).click("OK");
        EXPECT_TRUE(user.isVisible("preber")) << "still being edited";
        EXPECT_FALSE(openHeaders(books.unit(module)).seek(Prefix{QString(module) + "01"}))
            << "nothing stored";
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(OrderSaveRefusals, AnEmptyRequestedDateIsTheIssueDateUnlessTheRightLeavesItEmpty) {
    for (const bool leftEmpty : {false, true}) {
        SCOPED_TRACE(leftEmpty ? "NEPLNPHDAT" : "without the right");
        // The date box itself lets an empty date through only under NEUCTDOBR.
        firm.set("NEUCTDOBR", true, {.module = "OP"});
        firm.set("NEPLNPHDAT", leftEmpty, {.module = "OP"});
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB").click("Ulož").click("Skončit");
        user.page("Platba").type("phdat", "").press("TAB");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        Cursor headers = openHeaders(books.unit("OP"));
        ASSERT_TRUE(headers.seek(Prefix{"OP01"}));
        EXPECT_EQ(headers[sypohb::phdat], leftEmpty ? Date() : Date(2026, 3, 2)) << "else the issue date";
        headers.remove();
    }
}

} // namespace
} // namespace tavelorn
