// The D2 layout of a received order's item: its two references at the width of their fields, the serial
// number button under its own caption, and the distribution quantity taken as typed.

#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct ReceivedItemD2 : testing::Test {
    ReceivedItemD2() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.addWork("MONT");
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
        firm.set("POLWDNO", "D2", {.module = "OP"});
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ReceivedItemD2, TheContractAndOrderNumbersTakeTheirFieldsWidths) {
    user.type("kod", "A1").press("TAB");
    expectBoxesTakeTheirWidths(user, {
                                         {"zeme", 20, "KS-2026/000000000001", {}, "Cena"},
                                         // the item's classification field, of 15 characters
                                         {"skp", 15, "OBJ-2026/000007", {}, "Cena"},
                                     });
}

TEST_F(ReceivedItemD2, TheSerialNumbersAreReachedAsProvedeniAndRefusedForWork) {
    user.pick("typ", "Výkon").type("kod", "MONT").press("TAB");
    user.click("Provedení").sees(messageText("POLOZKY", 39)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky objednávky přijaté") << "no serial numbers for work";
    user.page("Cena");
    EXPECT_FALSE(user.isEnabled("distmnoz"));
    EXPECT_FALSE(user.isEnabled("distjedn"));
}

TEST_F(ReceivedItemD2, ADistributionQuantityIsTakenAsTypedAndLeavesTheQuantity) {
    user.type("kod", "A1").press("TAB").page("Cena");
    ASSERT_EQ(user.text("neuctmn"), "1,000");
    user.type("distmnoz", "12").press("TAB");
    EXPECT_EQ(user.text("neuctmn"), "1,000") << "nothing is converted back into the quantity";
    EXPECT_EQ(user.focus() == "distmnoz", false) << "the free quantity is accepted";
}

TEST_F(ReceivedItemD2, WhatIsAvailableStandsOnThePricePageForGoodsAlone) {
    // Ten received and nothing permitted or blocked: ten available; work has no stock.
    user.type("kod", "A1").press("TAB").page("Cena");
    EXPECT_EQ(user.text("mnkdisp"), "10");
    user.pick("typ", "Výkon").type("kod", "MONT").press("TAB").page("Cena");
    EXPECT_EQ(user.text("mnkdisp"), "0");
}

// A1 comes in cartons of 10 (KRT) and has no row for bags (BAL). The distribution unit is chosen and 12 typed
// as distribution quantity, the quantity staying 1; the quantity changed to 30 then gives 30 / 10 = 3
// cartons, or 30 bags where the item has no row for the unit.
TEST_F(ReceivedItemD2, ALaterQuantityIsWorkedThroughTheDistributionUnitsRow) {
    Cursor units = books.unit("OP").open(skkusy::table, "mjedn");
    units.insert({{skkusy::mjedn, "KRT"}, {skkusy::popis, "karton"}, {skkusy::zbozi, true}});
    units.insert({{skkusy::mjedn, "BAL"}, {skkusy::popis, "balík"}, {skkusy::zbozi, true}});
    books.unit("OP")
        .open(skdjed::table)
        .insert({{skdjed::kod, "A1"}, {skdjed::mjedn, "KRT"}, {skdjed::dmnoz, 10_d}});
    struct Case {
        const char* unit;
        const char* distributed;
    };
    user.type("kod", "A1").press("TAB");
    for (const Case& c : {Case{"KRT", "3,000"}, Case{"BAL", "30,000"}}) {
        SCOPED_TRACE(c.unit);
        user.page("Cena").type("neuctmn", "1").press("TAB");
        user.pick("distjedn", c.unit).press("TAB");
        user.type("distmnoz", "12").press("TAB");
        EXPECT_EQ(user.text("neuctmn"), "1,000");
        EXPECT_EQ(user.text("distjedn"), c.unit);
        user.type("neuctmn", "30").press("TAB");
        EXPECT_EQ(user.text("distmnoz"), c.distributed);
    }
}

} // namespace
} // namespace tavelorn
