// Which parts of a received invoice's line the buyer may change: by the line being new, kept only in the
// open invoice or stored, by the window being read-only, by the price entry mode and by the right to see
// purchase prices.

#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Drives the received-invoice window and its line window as a user would, and checks which
// controls of a line are shown and can be changed. The fixture sets up a firm with item A1 and no
// invoice, so each test makes its own, either by typing through the user or directly through the
// bookkeeper. Typed tests go in order: start the invoice, open the line window, then fill the
// line. Rights are set before the window they affect is opened.
struct ReceivedInvoiceItemModes : testing::Test {
    ReceivedInvoiceItemModes() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        session().gsklokace = "01";
    }

    // Leaves the new invoice open and unsaved, with no line window yet; callers click "Vlož" next.
    void startInvoice() {
        user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", "ALFA");
        user.type("doklno", "P-1");
    }
    // Needs an open line window. It does not click "Ulož", so the caller decides whether the line
    // is kept or dropped.
    void typeLine(const QString& quantity) {
        user.type("kod", "A1").page("Cena").type("mnoz", quantity).type("djcena", "100").press("TAB");
    }
    // False for a hidden, a disabled or a read-only control alike, so a false result does not tell
    // which of the three holds.
    bool editable(const QString& control) {
        return user.isVisible(control) && user.isEnabled(control) && !user.isReadOnly(control);
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ReceivedInvoiceItemModes, ThePriceModeStaysWhileTheWindowIsOpenAndStartsWithoutVatInANewOne) {
    startInvoice();
    user.click("Vlož");
    EXPECT_EQ(user.text("typceny"), "Cena bez DPH");
    typeLine("1");
    user.press("ALT+P").click("Ulož");
    EXPECT_EQ(user.text("typceny"), "Cena s DPH") << "the next line of the same window";
    EXPECT_TRUE(editable("dcena"));
    EXPECT_FALSE(editable("dcenabez"));
    // The first click closes only the line window; the invoice stays open, so the mode is shown to
    // belong to the line window and not to the invoice.
    user.click("Skončit").click("Vlož");
    EXPECT_EQ(user.text("typceny"), "Cena bez DPH") << "a new window starts again";
    EXPECT_TRUE(editable("dcenabez"));
    EXPECT_FALSE(editable("dcena"));
    user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
}

TEST_F(ReceivedInvoiceItemModes, WithoutTheRightThePurchasePriceAndItsDeviationAreHidden) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "ZPRCENU" : "without ZPRCENU");
        firm.set("ZPRCENU", right, {.module = "FP"});
        startInvoice();
        user.click("Vlož");
        typeLine("1");
        EXPECT_EQ(user.isVisible("prcena"), right);
        EXPECT_EQ(user.isVisible("prmarze"), right);
        user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
    }
}

TEST_F(ReceivedInvoiceItemModes, OnlyALineNotYetStoredMayChangeItsLocationAndNoStoredOneItsTypeOrCode) {
    startInvoice();
    user.click("Vlož");
    typeLine("2");
    user.click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("FP"));
    // The number is given on saving, so it is read back as the last one under FP01; the fixture
    // writes no other invoice.
    headers.seekLast(Prefix{"FP01"});
    const DocumentNumber invoice = headers[sypohb::doklad];

    user.start([invoice] { openDocument(invoice); }).click("Opravit");
    user.click("Vlož");
    typeLine("3");
    user.click("Ulož").click("Skončit");
    struct Case {
        int row;
        bool location;
    };
    // Row 0 came from the database when the invoice was reopened; row 1 was added since and exists
    // only in the open invoice.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.row == 0 ? "the stored line" : "the line added now");
        user.pickRow("polozky", c.row).click("Edituj");
        EXPECT_EQ(editable("lokace"), c.location);
        EXPECT_FALSE(editable("typ"));
        EXPECT_FALSE(editable("kod"));
        EXPECT_TRUE(editable("dcenabez"));
        user.click("Skončit");
        // Closing the line may or may not ask about unsaved changes, so the question is answered
        // only when it appears.
        if (user.isAsked("Změny nejsou"))
            user.click("OK");
    }
    user.click("Skončit").sees("Změny nejsou").click("OK");

    // Opened with the last argument true and without "Opravit", the invoice is only looked at; its
    // line opens by "Detail" instead of "Edituj".
    user.start([invoice] { openDocument(invoice, {}, true); });
    user.pickRow("polozky", 0).click("Detail");
    for (const char* box : {"dcenabez", "dcena", "typ", "kod", "lokace", "mnoz"})
        EXPECT_FALSE(editable(box)) << box << " in a window only looked at";
    EXPECT_FALSE(user.isEnabled("typceny")) << "the price mode is not chosen where nothing may be changed";
    user.click("Skončit");
}

TEST_F(ReceivedInvoiceItemModes, SerialNumbersAreOnlyForStockGoods) {
    startInvoice();
    user.click("Vlož").pick("typ", "Volná položka").type("popis", "Doprava");
    user.click("S/N").sees(messageText("POLOZKY", 39)).click("OK");
    EXPECT_EQ(user.title(), "Detail položky faktury přijaté") << "nothing opened";
    user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
}

// The line's base and VAT in the accounting currency are only for a user who may change them, and only where
// the invoice is in another currency: 2 × 100 EUR at 25 is a base of 5 000 CZK.
TEST_F(ReceivedInvoiceItemModes, TheAccountingAmountsShowOnlyInAForeignCurrencyAndByRight) {
    struct Case {
        const char* currency;
        bool right, shown;
    };
    for (const Case& c : {Case{"", true, false}, Case{"EUR", false, false}, Case{"EUR", true, true}}) {
        SCOPED_TRACE(std::string(c.currency) + (c.right ? " with ZMENUCCENU" : " without it"));
        firm.set("ZMENUCCENU", c.right, {.module = "FP"});
        // An empty currency begins with the terminating null character, so its rate is 0; EUR gets
        // 25.
        const DocumentNumber invoice =
            books.write("FP", {{"A1", 2, 100}}, {.currency = c.currency, .rate = c.currency[0] ? 25 : 0});
        user.start([invoice] { openDocument(invoice, {}, true); });
        user.pickRow("polozky", 0).click("Detail").page("Ostatní");
        EXPECT_EQ(user.isVisible("cenabez"), c.shown);
        EXPECT_EQ(user.isVisible("cenadph"), c.shown);
        if (c.shown) {
            user.sees("Úč. základ DPH").sees("Úč. částka DPH");
            // Plain and non-breaking spaces are removed, so the check does not depend on how
            // thousands are grouped: 2 × 100 × 25 gives 5000,00.
            EXPECT_EQ(user.text("cenabez").remove(QChar(' ')).remove(QChar(0xa0)), "5000,00");
        }
        user.click("Skončit").closeWindow();
    }
}

// Another user deleted the line while the invoice was looked at: its detail is refused, not shown empty.
TEST_F(ReceivedInvoiceItemModes, ALineThatAnotherUserDeletedMeanwhileOpensNoDetail) {
    const DocumentNumber invoice = books.write("FP", {{"A1", 2, 100}, {"A1", 3, 100}});
    // The window must open before the deletion, so that its list still holds the line when
    // "Detail" is clicked.
    user.start([invoice] { openDocument(invoice, {}, true); });
    Cursor items = books.unit("FP").open(skuchb::table, "cislouc");
    // The removal acts on the row the cursor stands on, so a failed seek has to end the test here.
    ASSERT_TRUE(items.seek(books.lines(invoice).at(0)[skuchb::cislouc]));
    items.remove();
    user.pickRow("polozky", 0).click("Detail").sees(messageText("POLOZKY", 2)).click("OK");
    EXPECT_NE(user.title(), "Detail položky faktury přijaté") << "no window over a line that is gone";
}

} // namespace
} // namespace tavelorn
