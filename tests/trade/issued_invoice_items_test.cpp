/*
 * Checks how lines get into an invoice and what they do to its total, by playing a user against a
 * firm set up anew for each test. Lines come from the item window, from the picker and from the
 * quick entry page, and all of them end in the grid "polozky" and the total "doklcena". Where VAT
 * leaves a broken sum, a rounding line brings it to whole crowns, so a change of a line moves the
 * rounding line too. Two tests also save the invoice and compare the stored header with what the
 * window showed.
 */
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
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

/// A user at a new issued invoice of unit FV01: goods A1 at 100 and A2 at 33.33 without VAT, A3 with no
/// price, ten of each in stock, and quick entry granted.
struct InvoiceItems : testing::Test {
    // The price rows are valid from January, before the working date of 2 March, so they apply to
    // a new invoice. A3 gets no row, which the quick entry test relies on.
    InvoiceItems() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.addItem("A3");
        books.write("FP", {{"A1", 10, 50}, {"A2", 10, 20}, {"A3", 10, 20}});
        for (const auto& [code, price] : {std::pair{"A1", 100_d}, std::pair{"A2", 33.33_d}})
            books.unit("FV")
                .open(skcsci::table)
                .insert({{price_list_fields::kod, code},
                         {price_list_fields::platiod, Date(2026, 1, 1)},
                         {price_list_fields::cena1, price}});
        // The unit gives the accounting group that the partner's hook would.
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("FV", "01");
        units.update(Record(units.record()).set(syjedn::kodp, "TUZ"));
        firm.set("RYCHLYKOD", true, {.module = "FV"});
        session().gsklokace = "01";
    }

    /// The prices that the item window shows on its page "Cena".
    QStringList prices() {
        // Turns the window to the page "Cena" and leaves it there. The order is unit price without
        // VAT, VAT of the line, total of the line with VAT: for two A1 it is 100, 42 and 242.
        user.page("Cena");
        return {user.text("djcena"), user.text("dcenadph"), user.text("dcena")};
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// The total grows step by step: 242.00 after two A1, 282.33 with A2, 403.33 with a third A1 and
// 439.63 with A3. The window shows these rounded as 242, 282, 403 and 440.
TEST_F(InvoiceItems, ItemsComeByCodePickerAndQuickEntryAndAreThereAfterReopening) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    ASSERT_EQ(user.title(), "Detail položky faktury vydané");
    user.type("kod", "A1").page("Cena").type("mnoz", "2").press("TAB");
    EXPECT_THAT(prices(), testing::ElementsAre("100,00", "42,00", "242,00"));
    user.click("serc");
    EXPECT_EQ(user.title(), "Sériová čísla") << "of a new item, before it is saved";
    user.closeWindow().switchTo("Detail položky faktury vydané").click("Ulož");

    // No "Vlož" is needed here: after the save the item window stays open for the next item, which
    // is also why "Skončit" follows the last "Ulož".
    user.click("cisel").pick("polozky", "A2").press("ENTER");
    ASSERT_EQ(user.title(), "Detail položky faktury vydané");
    EXPECT_EQ(user.text("kod"), "A2");
    // 21 % of 33.33 is 6.9993, which rounds to 7.00 and makes 40.33.
    EXPECT_THAT(prices(), testing::ElementsAre("33,33", "7,00", "40,33"));
    user.click("Ulož").click("Skončit");
    EXPECT_EQ(user.text("doklcena"), "282,00") << "242 + 40.33, rounded by the unit";
    EXPECT_EQ(user.rows("polozky").size(), 3u) << "with the rounding line";

    // Quick entry of a code already on the invoice adds 1 to its line, so A1 goes from 2 to 3 and
    // the row count stays at 3.
    user.page("Zadávání položek").type("polkod", "A1").press("ENTER");
    EXPECT_EQ(user.rows("polozky").size(), 3u) << "A1 is raised, not added";
    EXPECT_EQ(user.text("doklcena"), "403,00");
    user.type("polkod", "A3").press("ENTER");
    ASSERT_EQ(user.title(), "Detail položky faktury vydané") << "goods without a price are completed there";
    EXPECT_EQ(user.text("kod"), "A3");
    user.page("Cena").type("djcena", "30").press("TAB").click("Ulož");
    ASSERT_TRUE(user.title().contains("Nový doklad")) << "the window closes after its save";
    EXPECT_EQ(user.text("doklcena"), "440,00") << "403.33 + 36.30";

    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("FV"));
    // The prefix is enough to find the invoice, since the fixture books only a received one and
    // this is the first of FV01.
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const DocumentNumber saved = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::devcastka], 440_d);

    user.start([=] { openDocument(saved); });
    const std::vector<QStringList> rows = user.rows("polozky");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "A1");
    EXPECT_EQ(rows[0][2], "3,000");
    EXPECT_EQ(rows[1][0], "A2");
    EXPECT_EQ(rows[2][0], "A3");
    EXPECT_EQ(rows[3][0], "ZAOKROUHLENI") << "the rounding line stays last";
}

// The box sums by default, and the quantity typed before a code is that item's, 1 again after it.
TEST_F(InvoiceItems, TheQuickEntryPageOfAReceivedInvoiceTakesTheQuantityTypedBeforeTheCode) {
    firm.set("RYCHLYKOD", true, {.module = "FP"});
    user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", "ALFA");
    user.page("Zadávání položek");
    EXPECT_TRUE(user.isChecked("polakt"));
    EXPECT_EQ(user.text("polmnoz"), "1,000");
    EXPECT_FALSE(user.isVisible("ucel")) << "no issuer without ZOBRUCEL";

    // ENTER on the code adds the item at once, so the quantity has to be in its box before that.
    user.retype("polmnoz", "4").tabTo("polkod").type("polkod", "A2").press("ENTER");
    EXPECT_EQ(user.text("polmnoz"), "1,000");
    // A single matcher in ElementsAre also demands a single row, so a second line for A2 would
    // fail here and below.
    EXPECT_THAT(user.rows("polozky"), testing::ElementsAre(testing::Contains("4,000")));
    user.type("polkod", "A2").press("ENTER");
    EXPECT_THAT(user.rows("polozky"), testing::ElementsAre(testing::Contains("5,000"))) << "4 + 1";
}

TEST_F(InvoiceItems, RepricingInTheWindowBringsTheRoundingLineUpToDate) {
    firm.set("PREPCENU", true, {.module = "FV"});
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.page("Zadávání položek").type("polkod", "A1").press("ENTER");
    EXPECT_EQ(user.text("doklcena"), "121,00") << "100 + 21 % VAT, no rounding line";

    // The list price is 101 from March: 101 + 21,21 = 122,21, rounded to whole crowns by a line of -0,21.
    books.unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, "A1"},
                 {price_list_fields::platiod, Date(2026, 3, 1)},
                 {price_list_fields::cena1, 101_d}});
    // The line was priced at 100 before the new list price was inserted; it takes the 101 only
    // when this button reprices it.
    user.page("Ostatní").click("prepcastku");
    EXPECT_EQ(user.text("doklcena"), "122,00");
    // The line's price carries the sign of its amount, as its print does: 1 × −0,21 = −0,21.
    const auto roundingLine = [this] {
        // Row 1 is the rounding line, below the goods in row 0. QStringList::value gives an empty
        // string past the end, so a missing line fails the comparison instead of crashing the
        // test.
        const QStringList prices = user.column("polozky", "Jedn. cena"),
                          totals = user.column("polozky", "Celkem vč. DPH");
        return prices.value(1) + " " + totals.value(1);
    };
    EXPECT_EQ(roundingLine(), "-0,21 -0,21");

    // 10 % off 101: 90,90 + 19,09 = 109,99, rounded by a line of 0,01 in place of the -0,21.
    user.type("slevproc", "10").press("TAB");
    EXPECT_EQ(user.text("doklcena"), "110,00");
    // The whole column is compared, so an old rounding line left beside the new one would show up
    // as a third code.
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList({"A1", "ZAOKROUHLENI"}));
    EXPECT_EQ(roundingLine(), "0,01 0,01");

    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    EXPECT_EQ(headers[sypohb::devcastka], 110_d) << "the window showed what is saved";
}

TEST_F(InvoiceItems, EnterGoesFromTheLastFieldToTheSaveUnlessTheItemNeedsSerialNumbers) {
    books.addItem("A4", {{skcisl::serno, true}});
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož");
    // Types the code and presses ENTER until the focus reaches "serc" or "uloz". After 20 presses
    // it gives up and returns the last field, so a focus that goes in circles fails the test
    // instead of hanging it.
    const auto enterToTheEnd = [&](const QString& code) {
        user.type("kod", code);
        QString stop;
        for (int steps = 0; steps < 20 && stop != u"serc" && stop != u"uloz"; ++steps)
            stop = user.press("ENTER").focus();
        return stop;
    };
    EXPECT_EQ(enterToTheEnd("A1"), "uloz");
    // The focus is on "uloz", so this ENTER is the save itself; "Skončit" then closes the window
    // without adding another line.
    user.press("ENTER").click("Skončit");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList({"A1"})) << "the line is saved";

    user.click("Vlož");
    EXPECT_EQ(enterToTheEnd("A4"), "serc") << "its numbers come next";
}

TEST_F(InvoiceItems, QuickEntryNeedsItsRight) {
    // Takes back the right that the fixture grants, and has to do so before the invoice window
    // opens.
    firm.set("RYCHLYKOD", false, {.module = "FV"});
    user.start([] { openNewDocument("FV", "01"); });
    EXPECT_FALSE(user.isVisible("polkod"));
}

} // namespace
} // namespace tavelorn
