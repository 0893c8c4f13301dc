#include "codelists/module.h"
#include "core/hooks.h"
#include "documents/fields/edited_item.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/card_fields.h"
#include "handles/skuchb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

const QString itemWindow = "FV0100000000.polobj";

/// Goods B9, whose card says that its prices include VAT, in stock; a user at the desk.
struct DiscountDesk : testing::Test {
    DiscountDesk() {
        books.on(Date(2026, 3, 2));
        books.addItem("B9", {{card_fields::sdph, true}});
        books.write("FP", {{"B9", 10, 100}});
    }

    /// The item window of a new issued invoice of ALFA, at one piece of B9 for 100.
    User& newItem() {
        user.start([] { openNewDocument("FV", "01"); });
        user.page("Plátce").type("prkod", "ALFA").press("ENTER");
        user.click("Vlož").type("kod", "B9").press("TAB").page("Cena");
        return user.type("mnoz", "1").press("TAB").type("djcena", "100").press("TAB");
    }

    const Record& line() { return editedItemOf(itemWindow)->item; }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: B9's card prices with VAT, so 1 × 100 is 100.00 in all; the user unticks "vč.DPH" and the
// line is 100 + 21 % = 121.00. A discount of 10 typed in the window prices the net 90 as the window says:
// 90 + 18.90 = 108.90. The installed hook row of the discount binds V_SLEVA, which goes by the card whatever
// the window says: had the field called it, the line would be 90.00 and the field, seeing the discount it
// remembered, would have left it so. Called through that row as a field of the common contract calls it, on
// the discount of 10 that the field remembered (the hook asks no such question), it makes the line 90.00
// with VAT 90 × 21 / 121 = 15.62, shown at once in the window.
TEST_F(DiscountDesk, TheTypedDiscountGoesByTheWindowAndItsHookByTheCard) {
    newItem();
    ASSERT_TRUE(user.isChecked("sdph"));
    EXPECT_EQ(user.text("dcena"), "100,00");
    user.check("sdph", false);
    EXPECT_EQ(user.text("dcena"), "121,00");

    user.type("sleva", "10").press("TAB");
    EXPECT_EQ(user.text("dcena"), "108,90");
    EXPECT_EQ(line()[skuchb::dcenadph], 18.9_d);

    std::vector<Value> path{Value(itemWindow)};
    EXPECT_TRUE(VObj({"XXPZHB", "sleva", "S"}, path));
    EXPECT_EQ(line()[skuchb::dcena], 90_d);
    EXPECT_EQ(line()[skuchb::dcenadph], 15.62_d);
    EXPECT_EQ(user.text("dcena"), "90,00");
    EXPECT_EQ(editedItemOf(itemWindow)->puvodni, Value(10_d));
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
