// The quantity box of the quick entry page, as the user types into it after a code with equal goods not
// summed: the new item it makes is tested against free stock as the item window tests it.

#include "codelists/module.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// Ten of A1 at 01, four of them blocked by an order received; A1 sells at 100.
struct QuickQuantity : testing::Test {
    QuickQuantity() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 50}});
        books.write("OP", {Line{.kod = "A1", .mnoz = 4, .price = 100, .fields = {{skpzhb::mnblok, 4_d}}}});
        for (const QString module : {"FV", "OP"}) {
            firm.set("RYCHLYKOD", true, {.module = module});
            books.unit(module)
                .open(skcsci::table)
                .insert({{price_list_fields::kod, "A1"},
                         {price_list_fields::platiod, Date(2026, 1, 1)},
                         {price_list_fields::cena1, 100}});
        }
    }

    /// A new document of the module with A1 typed into the code box and equal goods no longer summed.
    User& quickEntry(const QString& module) {
        user.start([module] { openNewDocument(module, "01"); });
        user.page("Plátce").type("prkod", "ALFA").press("ENTER");
        return user.page("Zadávání položek").check("polakt", false).type("polkod", "A1").press("ENTER");
    }

    std::vector<Decimal> quantities(const QString& module) {
        Cursor& items = Window::named<basedoklad>(module + "0100000000")->document().items();
        std::vector<Decimal> found;
        for (bool more = items.top(); more; more = items.next())
            found.push_back(items.record()[skpzhb::mnoz]);
        return found;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(QuickQuantity, ANewItemOfAnIssueLeavesBlockedStockAlone) {
    ASSERT_EQ(books.state("A1")[skstlo::blkvyd], 4_d);
    quickEntry("FV").type("polmnoz", "8").press("ENTER");
    user.sees("volných je jen 6").click("OK");
    EXPECT_EQ(quantities("FV"), std::vector<Decimal>{1_d}) << "10 in stock, 4 of them blocked";

    user.type("polmnoz", "6").press("ENTER");
    EXPECT_EQ(quantities("FV"), (std::vector<Decimal>{1_d, 6_d}));
}

TEST_F(QuickQuantity, ANewItemOfAnOrderNeedsNoStockBelowTheBlockedLevel) {
    quickEntry("OP").type("polmnoz", "12").press("ENTER");
    EXPECT_EQ(quantities("OP"), (std::vector<Decimal>{1_d, 12_d})) << "ordered, not taken from stock";
}

} // namespace
} // namespace tavelorn
