// Delivery permitted as an issued order's new items are saved: the quantity to permit capped at each
// item's quantity, the box and its quantity kept for the next item, and neither offered without the right.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct IssuedItemPermit : testing::Test {
    IssuedItemPermit() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    void newItem() {
        user.start([] { openNewDocument("OV", "01"); }).page("Dodavatel").type("prkod", "ALFA").press("TAB");
        user.click("Vlož");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(IssuedItemPermit, TheQuantityToPermitIsKeptForTheNextItemAndCappedAtEach) {
    // Two permitted of five, then the kept two of three; nothing delivered, so each may take up to its own.
    firm.set("POVOLPOUPR", true, {.module = "OV"});
    newItem();
    EXPECT_FALSE(user.isChecked("povolit"));
    user.type("kod", "A1").press("TAB").page("Cena").type("neuctmn", "5").press("TAB");
    user.type("povomn", "2").press("TAB");
    EXPECT_TRUE(user.isChecked("povolit")) << "a quantity typed ticks the box";
    user.click("Ulož");
    EXPECT_TRUE(user.isChecked("povolit")) << "kept for the next item";
    user.type("kod", "A1").press("TAB").page("Cena").type("neuctmn", "3").press("TAB").click("Ulož");
    user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("OV"));
    ASSERT_TRUE(headers.seek(Prefix{"OV01"}));
    const std::vector<Record> items = books.lines(headers[sypohb::doklad]);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][skpzhb::mnpovo], 2_d);
    EXPECT_EQ(items[1][skpzhb::mnpovo], 2_d);
    EXPECT_EQ(items[0][skpzhb::mnoz] - items[0][skpzhb::mnpovo] - items[0][skpzhb::mnobje] -
                  items[0][skpzhb::mnreze] - items[0][skpzhb::mnblok],
              0_d)
        << "the other levels gave way, so nothing is lost or counted twice";
}

TEST_F(IssuedItemPermit, WithoutTheRightNothingIsOfferedToPermit) {
    newItem();
    EXPECT_FALSE(user.isVisible("povolit"));
    EXPECT_FALSE(user.isVisible("povomn"));
}

} // namespace
} // namespace tavelorn
