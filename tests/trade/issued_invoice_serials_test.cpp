#include "codelists/module.h"
#include "documents/details/serial_window.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// A user at a new issued invoice of unit FV01, selling A1, whose pieces S1 and S2 are in stock.
struct InvoiceSerials : testing::Test {
    InvoiceSerials() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1", {{skcisl::serno, true}});
        books.write("FP", {{.kod = "A1", .mnoz = 2, .price = 50, .serialNumbers = {"S1", "S2"}}});
        books.addSalePrice("A1", 100);
        firm.set("NUTNESC", true, {.module = "FV"});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(InvoiceSerials, TheSaveAsksForTheMissingNumberAndGoesOnWithIt) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB").click("Ulož");
    user.click("Skončit").click("Uložit");
    ASSERT_EQ(user.title(), "Sériová čísla");
    user.pick("scislo", "S2");
    user.sees("Doklad byl uložen").click("OK");
    // The invoice delivers nothing by itself: its number waits in a FIFO row for the delivery.
    Cursor waiting = books.unit("FV").open(skrohb::table);
    EXPECT_TRUE(waiting.locate([](const Record& row) {
        return row[skrohb::scislo] == u"S2" && row[skrohb::cislouc].startsWith("FV01") && !row[skrohb::skstr];
    }));
}

// Where the unit's setting names the plain window, its documents' serial numbers are typed there, from the
// item's button as from the save that asks for the missing number; nothing is offered.
TEST_F(InvoiceSerials, UnderSctridaTheNumbersAreTypedInThePlainWindow) {
    firm.set("SCTRIDA", QString("polsc02"), {.module = "FV"});
    const auto plainOpen = [] {
        for (const auto& window : Window::all())
            if (std::dynamic_pointer_cast<polsc02>(window))
                return true;
        return false;
    };
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB").click("S/N");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_TRUE(plainOpen());
    EXPECT_EQ(user.text("vloz"), "Přidat");
    user.press("ESC").click("Ulož").click("Skončit").click("Uložit");
    ASSERT_EQ(user.title(), "Sériová čísla");
    EXPECT_TRUE(plainOpen()) << "the save asks in the same window";
    user.type("scislo", "S2").press("TAB");
    user.sees("Doklad byl uložen").click("OK");
    Cursor waiting = books.unit("FV").open(skrohb::table);
    EXPECT_TRUE(waiting.locate([](const Record& row) {
        return row[skrohb::scislo] == u"S2" && row[skrohb::cislouc].startsWith("FV01") && !row[skrohb::skstr];
    }));
}

} // namespace
} // namespace tavelorn
