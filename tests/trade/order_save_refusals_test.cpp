// What the save of an order refuses and what it completes by itself: an order without its partner, and the
// requested date left empty, which the save fills with the issue date unless the user's right leaves it so.

#include "core/messages.h"
#include "order_firm_fixture.h"

namespace tavelorn {
namespace {

struct OrderSaveRefusals : OrderFirmFixture {};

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
