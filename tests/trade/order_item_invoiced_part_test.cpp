// An order's item once part of it is delivered and invoiced: the quantity shown as what is left to invoice,
// cut back to the invoiced part by a zero, and the location held where the goods already went.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct OrderItemInvoicedPart : testing::Test {
    OrderItemInvoicedPart() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    void editFirstItem(const DocumentNumber& order) {
        user.start([order] { openDocument(order); }).click("uloz");
        user.click("Edituj");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(OrderItemInvoicedPart, AZeroLeftToInvoiceCutsTheItemBackToWhatWasInvoiced) {
    // Six ordered, three permitted, delivered and invoiced: three are left to invoice. A zero makes the
    // quantity the invoiced three, with nothing left on any level and nothing more to permit (3 − 3).
    const DocumentNumber order = books.write("OP", {{"A1", 6, 100}});
    books.permit(order, {{0, 3}});
    books.deliver(order);
    books.invoice(order, {{0, 3}});
    ASSERT_EQ(books.request(order)[skpzhb::mnozuc], 3_d);
    editFirstItem(order);
    user.page("Cena");
    EXPECT_EQ(user.text("neuctmn"), "3,000");
    EXPECT_FALSE(user.isEnabled("lokace")) << "delivered from its location already";
    EXPECT_FALSE(user.isEnabled("typ"));
    EXPECT_FALSE(user.isEnabled("kod"));

    user.type("neuctmn", "0").press("TAB").page("Plnění");
    EXPECT_EQ(user.text("mnoz"), "3,000");
    user.page("Požadavky");
    EXPECT_EQ(user.text("mnobje"), "0");
    EXPECT_EQ(user.text("mnpovo"), "0");
    EXPECT_EQ(user.text("mnbez"), "0");
    user.click("Ulož").click("Uložit");
    const Record item = books.request(order);
    EXPECT_EQ(item[skpzhb::mnoz], 3_d);
    EXPECT_EQ(item[skpzhb::mnobje], 0_d);
    EXPECT_EQ(item[skpzhb::mnpovo], 0_d);
}

TEST_F(OrderItemInvoicedPart, AStoredItemMovesItsLocationOnlyWhileNothingIsDeliveredOrInvoiced) {
    const DocumentNumber order = books.write("OP", {{"A1", 6, 100}});
    editFirstItem(order);
    EXPECT_TRUE(user.isEnabled("lokace"));
    EXPECT_FALSE(user.isEnabled("typ")) << "a stored item keeps its type and code";
    EXPECT_FALSE(user.isEnabled("kod"));
}

} // namespace
} // namespace tavelorn
