// The item windows of orders as variant 01 shows them: the widths and case of their boxes, the figures of
// the requirement page at the width of their mask, and an item that another user deleted while the order
// was shown.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct OrderItemBoxes : testing::Test {
    OrderItemBoxes() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    /// A new order of the module with its payer or supplier, and a new item of goods A1 in its window.
    void newItem(const QString& module) {
        user.start([module] { openNewDocument(module, "01"); });
        user.page(module == "OV" ? "Dodavatel" : "Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(OrderItemBoxes, TheReceivedItemsBoxesTakeTheirWidths) {
    firm.set("KRIZAK", true, {.module = "OP"});
    firm.set("ZOBRAKOD", true, {.module = "OP"});
    newItem("OP");
    ASSERT_EQ(user.title(), "Detail položky objednávky přijaté");
    expectBoxesTakeTheirWidths(user, {
                                         {"zeme", 20, QString(20, 'Z'), {}, "Ostatní"},
                                         {"krodkaz", 20, QString(20, 'K'), {}, "Ostatní"},
                                         {"skp", 15, QString(15, 'S'), {}, "Ostatní"},
                                         {"akod", 15, QString(15, 'A'), {}, "Ostatní"},
                                     });
}

TEST_F(OrderItemBoxes, TheIssuedItemsCustomerMaterialCodeIsUpperCaseOfFifteen) {
    firm.set("EDITAKOD", true, {.module = "OV"});
    newItem("OV");
    ASSERT_EQ(user.title(), "Detail položky objednávky vydané");
    expectBoxesTakeTheirWidths(user, {{"akod", 15, "mat-0042-abcdef", "MAT-0042-ABCDEF", "Plnění"}});
}

TEST_F(OrderItemBoxes, TheRequirementFiguresShowEightDigitsInGroups) {
    // At the unit's level of ordered goods the stock is not tested, so the largest quantity of the mask
    // "99 999 999" goes onto that level whole.
    newItem("OP");
    user.page("Cena").type("neuctmn", "12345678").press("TAB").page("Požadavky");
    EXPECT_EQ(user.text("mnobje"), "12 345 678");
    EXPECT_EQ(user.text("mnbez"), "0");
    EXPECT_EQ(user.text("mnkdisp"), "10");
}

TEST_F(OrderItemBoxes, AnItemThatAnotherUserDeletedIsNotShown) {
    for (const char* module : {"OP", "OV"}) {
        SCOPED_TRACE(module);
        const DocumentNumber order = books.write(module, {{"A1", 4, 100}});
        user.start([order] { openDocument(order); });
        const QString orderTitle = user.title();
        Cursor items = books.unit(module).open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(Prefix{order.padded()}));
        items.remove();

        ASSERT_EQ(user.rows("polozky").size(), 1u) << "the order shows the item it was opened with";
        user.click("vloz").sees(messageText("POLOZKY", 2)).click("OK");
        EXPECT_EQ(user.title(), orderTitle) << "no item window over a deleted item";
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
