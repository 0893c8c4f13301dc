// The sign of an item's quantity: typed negative in an invoice's item window, the item is stored with a
// positive quantity and its stock side turned, and is shown negative again.

#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Worked by hand: on a new issued invoice, A1 is entered for 2 and A1 for -2 (taken back). Both rows hold a
// quantity of 2; the second is on the other stock side than the first (goods back in), and its window shows
// it as -2 again.
TEST(ItemWindowSigns, ANegativeQuantityIsStoredPositiveWithItsSidesTurned) {
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    giveTheFirmItsParticulars();
    User user;
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    for (const char* quantity : {"2", "-2"}) {
        user.click("vloz").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", quantity);
        user.type("djcena", "200").click("Ulož").click("Skončit");
    }
    std::vector<Record> rows;
    for (const Record& row : Window::named<basedoklad>("FV0100000000")->document().items().clone().all())
        if (row[skuchb::kod] == u"A1")
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][skuchb::mnoz], 2_d);
    EXPECT_EQ(rows[1][skuchb::mnoz], 2_d);
    EXPECT_NE(rows[1][skuchb::skstr], rows[0][skuchb::skstr]);

    user.pickRow("polozky", 1).click("edituj").page("Cena");
    EXPECT_EQ(user.text("mnoz"), "-2,000");
}

} // namespace
} // namespace tavelorn
