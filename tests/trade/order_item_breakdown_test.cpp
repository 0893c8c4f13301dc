// The breakdown of an order's item: offered for goods with a code, for other items only under ROZKLVKNE,
// and never for an item without a code.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

// Each case opens a new order, adds an item of work and asks for its breakdown. The last case
// grants the right but leaves the code out, so its refusal can come only from the missing code.
TEST(OrderItemBreakdown, IsOfferedForWorkOnlyUnderTheRightAndNeverWithoutACode) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
    books.on(Date(2026, 3, 2));
    books.addWork("MONT");
    struct Case {
        bool right;
        const char* code;
        bool opens;
    };
    for (const Case& c : {Case{false, "MONT", false}, Case{true, "MONT", true}, Case{true, "", false}}) {
        SCOPED_TRACE(QString("ROZKLVKNE %1 code %2").arg(c.right).arg(c.code).toStdString());
        // Set before the order is opened, so the window starts under this case's right.
        firm.set("ROZKLVKNE", c.right, {.module = "OP"});
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").pick("typ", "Výkon");
        if (*c.code)
            user.type("kod", c.code).press("TAB");
        // The title tells whether a window opened over the item: it changes with the breakdown and
        // stays after a refusal.
        const QString item = user.title();
        user.click("rozkad");
        if (c.opens) {
            EXPECT_NE(user.title(), item) << "the breakdown window";
            user.closeWindow();
        } else {
            user.sees(messageText("POLOZKY", 59)).click("OK");
            EXPECT_EQ(user.title(), item);
        }
        // Both branches end back in the item window, which must be left before the unsaved order
        // can be closed for the next case.
        user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

} // namespace
} // namespace tavelorn
