#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A user at new documents of the units 01, with ten of A1 in stock at location 01, sold at 100.
struct QuickEntryPage : testing::Test {
    QuickEntryPage() {
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// Each of the four windows that place the page has it under the module's right, and only under it; a code
// typed there becomes an item at once.
TEST_F(QuickEntryPage, TheInvoicesAndOrdersOfBothDirectionsHaveItUnderTheirRight) {
    for (const char* module : {"FV", "FP", "OP", "OV"}) {
        SCOPED_TRACE(module);
        firm.set("RYCHLYKOD", false, {.module = module});
        user.start([module] { openNewDocument(module, "01"); });
        EXPECT_FALSE(user.isVisible("polkod"));
        user.closeWindow();
        if (user.isAsked("bez uložení"))
            user.click("OK");

        firm.set("RYCHLYKOD", true, {.module = module});
        user.start([module] { openNewDocument(module, "01"); }).page("Zadávání položek");
        EXPECT_EQ(user.text("polmnoz"), "1,000");
        EXPECT_TRUE(user.isChecked("polakt"));
        user.type("polkod", "A1").press("ENTER");
        EXPECT_EQ(user.column("polozky", "Kód"), QStringList{"A1"});
        EXPECT_EQ(user.text("polmnoz"), "1,000");
        user.closeWindow();
        if (user.isAsked("bez uložení"))
            user.click("OK");
    }
}

// With the right to show it, the page has the issuer's line, which starts empty.
TEST_F(QuickEntryPage, TheIssuerLineComesWithItsRight) {
    firm.set("RYCHLYKOD", true, {.module = "FV"});
    firm.set("ZOBRUCEL", true, {.module = "FV"});
    user.start([] { openNewDocument("FV", "01"); }).page("Zadávání položek");
    EXPECT_TRUE(user.isVisible("ucel"));
    EXPECT_EQ(user.text("ucel"), "");
    user.type("ucel", "Novák");
    EXPECT_EQ(user.text("ucel"), "Novák");
}

} // namespace
} // namespace tavelorn
