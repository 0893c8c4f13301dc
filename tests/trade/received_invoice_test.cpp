/*
 * Drives a received invoice through its windows as a buyer would, then compares the boxes on
 * screen and the stored records with amounts worked out by hand. Most tests open an invoice with
 * startInvoice, add goods with addItem and store it with save, in that order, because the later
 * helpers click in the window that the first one opened. Records that a test only needs as
 * background are written straight through books, which also reads back headers, layers and stock.
 * A second fixture builds on the first for accompanying costs and looks at the items of the open
 * window before they are saved.
 */
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/card_fields.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucbank.h"
#include "handles/uckohb.h"
#include "handles/ucplat.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/invoices/received_invoice.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A buyer at received invoices of unit FP01, from the suppliers ALFA and BETA (30 days to pay), of goods A1.
struct ReceivedInvoice : testing::Test {
    ReceivedInvoice() {
        // The day is fixed because due dates and posting dates are expected as literals: an
        // invoice received on 2 March with 30 days to pay falls due on 1 April.
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}, {obprtn::dspllen, 30}});
        // The session is reached through a free function and is not a member of the fixture, so
        // the constructor sets its location again before each test.
        session().gsklokace = "01";
    }

    /// A new invoice of the supplier with its own number, its header typed as the buyer would.
    void startInvoice(const QString& supplier, const QString& number) {
        user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", supplier);
        // The number is typed but not confirmed with TAB. A test can then press TAB itself and
        // meet the refusal of a duplicate, or move on to another page.
        user.type("doklno", number);
    }
    // "Ulož" stores the item but leaves its window open for the next one, so "Skončit" is needed
    // to get back to the invoice. The TAB before it confirms the price.
    void addItem(const QString& code, const QString& quantity, const QString& price) {
        user.click("Vlož").type("kod", code).page("Cena").type("mnoz", quantity).type("djcena", price);
        user.press("TAB").click("Ulož").click("Skončit");
    }
    // Stores the open invoice and returns its number, found as the last header whose number begins
    // with FP01. That is the right one only while no higher number exists in the unit, so call it
    // straight after the entry.
    DocumentNumber save() {
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        Cursor headers = openHeaders(books.unit("FP"));
        headers.seekLast(Prefix{"FP01"});
        return headers[sypohb::doklad];
    }
    // Finds the window by a fixed name, that of a new invoice. The tests call it only between
    // startInvoice and save, while the invoice has no number of its own.
    std::shared_ptr<fpdoklad01> window() { return Window::named<fpdoklad01>("FP0100000000"); }

    // The order of these members matters: books is built from the database of firm, so firm has to
    // come first. They are destroyed in reverse, user before books and books before firm.
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// An unchanged title shows that no other window came to the front, and the focus check shows that
// the empty box did not hold the buyer back.
TEST_F(ReceivedInvoice, TabPassesOverTheSupplierNotYetEnteredWithoutTheListOfPartners) {
    user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel");
    const QString title = user.title();
    user.type("prkod", "").press("TAB");
    EXPECT_EQ(user.title(), title) << "no list of partners";
    EXPECT_NE(user.focus(), "prkod");
}

TEST_F(ReceivedInvoice, TwoPurchasesAtTwoPricesMakeTwoLayersAndTheLaterPriceIsTheCards) {
    startInvoice("ALFA", "FA-2026/17");
    user.page("Platba");
    EXPECT_EQ(user.text("vsymbol"), "202617") << "the digits of the supplier's number";
    addItem("A1", "10", "100");
    const DocumentNumber first = save();

    startInvoice("ALFA", "FA-2026/18");
    addItem("A1", "10", "120");
    const DocumentNumber second = save();

    // Equal quantities at different prices stay apart: 10 × 100 = 1000 and 10 × 120 = 1200. The
    // card takes 120, not the average of 110.
    EXPECT_THAT(books.layers("A1"), testing::ElementsAre("10 / 1000.00", "10 / 1200.00"));
    Cursor cards = books.unit("FP").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek("A1"));
    EXPECT_EQ(cards[card_fields::acena], 120_d) << "the purchase price of the latest invoice";
    EXPECT_EQ(books.header(first)[sypohb::doklno], "FA-2026/17");

    // The item postings are dated from the day the invoice came.
    Cursor ledger = books.unit("FP").open(uckohb::table, "doklad");
    // The count shows that the loop ran. Without it the date check would pass even if the invoice
    // had no such postings.
    int dated = 0;
    for (const Record& line : ledger.startingWith(second, Prefix{"B"})) {
        EXPECT_EQ(line[uckohb::odkazd], Date(2026, 3, 2));
        ++dated;
    }
    EXPECT_GT(dated, 0);
}

TEST_F(ReceivedInvoice, TheSuppliersNumberIsRefusedTwiceForOneSupplier) {
    // Two invoices are stored, so that the message has to name the one that carries F-101 and not
    // merely the first of the supplier.
    books.write("FP", {{"A1", 1, 10}}, {.fields = {{sypohb::doklno, "F-100"}}});
    const QString clash = books.write("FP", {{"A1", 1, 10}}, {.fields = {{sypohb::doklno, "F-101"}}}).text();

    startInvoice("ALFA", "F-101");
    user.press("TAB").sees("Stejné číslo už má doklad " + clash).click("OK");
    EXPECT_EQ(user.focus(), "doklno") << "the entry is refused";

    user.type("doklno", "F-102").press("TAB");

    // Another supplier's invoice may carry the number, until the supplier becomes ALFA.
    user.type("prkod", "BETA").type("doklno", "F-101").press("TAB");
    // The number was accepted for BETA, so changing the supplier has to test it again. The focus
    // stays on the supplier this time, as that is the entry which caused the clash.
    user.type("prkod", "ALFA").press("TAB").sees("Stejné číslo už má doklad " + clash).click("OK");
    EXPECT_EQ(user.focus(), "prkod");
    // The window's own check repeats the message and answers -1 while the clash stands. It is
    // called inside start so that the message can be seen and answered.
    user.start([this] { EXPECT_EQ(window()->kontrdata(), -1); }).sees("Stejné číslo").click("OK");
}

TEST_F(ReceivedInvoice, ACreditNoteComesFromTheActionsWithANumberOfItsOwn) {
    startInvoice("ALFA", "FA-1");
    addItem("A1", "10", "100");
    const DocumentNumber invoice = save();

    user.start([&] { openDocument(invoice); }).click("Akce").choose("Dobropis").page("Dodavatel");
    EXPECT_EQ(user.text("doklno"), "") << "not the number of the invoice it corrects";
    user.type("doklno", "DOB-1");
    const DocumentNumber credit = save();
    EXPECT_NE(credit, invoice);
    // The credit note reverses the whole invoice: 10 × 100 = 1000, with 21 % VAT 1210, and the
    // sign turned.
    EXPECT_EQ(books.header(credit)[sypohb::devcastka], -1210_d);

    // The unit receives goods at once, but sends them back only by a delivery note.
    EXPECT_THAT(books.layers("A1"), testing::ElementsAre("10 / 1000.00"));
    user.start([&] { openDocument(credit); }).click("Akce").choose("Dodací list");
    // The clicks are written out because save would return the last header of FP01, while the
    // document stored here is a delivery note.
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_THAT(books.layers("A1"), testing::IsEmpty()) << "the goods went back to the supplier";
}

TEST_F(ReceivedInvoice, TheSuppliersDateStartsTheSuppliersTerm) {
    startInvoice("BETA", "B-1");
    user.type("dokldat", "20.02.2026").page("Platba");
    // February 2026 has 28 days: 8 of the 30 days run to its end and 22 remain, which gives 22
    // March.
    EXPECT_EQ(user.text("spldat"), "22.03.2026");
}

TEST_F(ReceivedInvoice, WithoutTheSuppliersDateTheTermRunsFromTheDayOfReceipt) {
    startInvoice("BETA", "B-2");
    user.page("Platba");
    EXPECT_EQ(user.text("spldat"), "01.04.2026") << "received 02.03.2026, 30 days to pay";
    addItem("A1", "1", "100");
    const DocumentNumber invoice = save();
    EXPECT_EQ(books.header(invoice)[sypohb::spldat], Date(2026, 4, 1));
}

TEST_F(ReceivedInvoice, AForeignBankTakesTheAccountAsTextAndAPaymentTypeItsPriority) {
    books.unit("FP").open(ucbank::table).insert({{ucbank::bakod, "DEUTDEFF"}, {ucbank::butyp, 2}});
    books.unit("FP")
        .open(ucplat::table)
        .insert({{ucplat::platba, "PREDNOST"}, {ucplat::nastpri, true}, {ucplat::priorita, 1}});
    startInvoice("BETA", "B-7");
    user.page("Platba");
    // The two boxes change places: cucet2 shows until the code of the foreign bank is confirmed,
    // and znazev shows afterwards. Both are checked before and after, so that neither check holds
    // by default.
    EXPECT_TRUE(user.isVisible("cucet2"));
    EXPECT_FALSE(user.isVisible("znazev"));
    user.type("bakod", "DEUTDEFF").press("TAB");
    EXPECT_FALSE(user.isVisible("cucet2"));
    EXPECT_TRUE(user.isVisible("znazev"));
    user.type("platba", "PREDNOST").press("TAB");
    EXPECT_EQ(user.text("priorita"), "1");
}

TEST_F(ReceivedInvoice, AllReceivedGoodsGoToTheChosenLocation) {
    books.addLocation("02");
    startInvoice("ALFA", "L-1");
    addItem("A1", "1", "100");
    addItem("A1", "2", "100");
    // The location is chosen after both items are in, so it has to reach lines that already exist.
    // They carry it before the save, and the stock then shows 1 + 2 = 3 pieces there.
    user.page("Ostatní").type("zlokace", "02").press("TAB");
    for (const Record& item : window()->document().items().clone().all())
        EXPECT_EQ(item[skuchb::lokace], "02");
    save();
    EXPECT_EQ(books.stock("A1", "02"), 3_d);
}

TEST_F(ReceivedInvoice, ALineIsTypedWithOrWithoutVatAndCarriesItsCosts) {
    startInvoice("ALFA", "P-1");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "10").type("djcena", "1 290,5").press("TAB");
    EXPECT_EQ(user.text("djcena"), "1 290,50") << "grouped as the grids and the prints group it";
    EXPECT_EQ(user.text("dcena"), "15 615,05") << "12 905,00 and 21 % VAT of 2 710,05";
    user.type("djcena", "100").press("TAB");
    EXPECT_EQ(user.text("dcena"), "1 210,00");
    EXPECT_FALSE(user.isEnabled("dcena"));

    // With VAT typed in, a VAT code of another rate keeps the total with VAT.
    user.press("ALT+P");
    EXPECT_TRUE(user.isEnabled("dcena"));
    EXPECT_FALSE(user.isEnabled("dcenabez"));
    user.type("dcena", "1120").press("TAB");
    // 1120 / 1.21 = 925.62. Under T12 the same total is divided by 1.12, which gives 1000.
    EXPECT_EQ(user.text("dcenabez"), "925,62");
    user.type("dphkod", "T12").press("TAB");
    EXPECT_EQ(user.text("dcena"), "1 120,00");
    EXPECT_EQ(user.text("dcenabez"), "1 000,00");

    // The costs are an amount added to the price without VAT: 1000 + 50 = 1050. Typing 0 has to
    // take them off again.
    user.page("Ostatní").type("dn", "50").press("TAB");
    EXPECT_EQ(user.text("skcena"), "1 050,00");
    user.type("dn", "0").press("TAB");
    EXPECT_EQ(user.text("skcena"), "1 000,00");
}

TEST_F(ReceivedInvoice, TheUnitPriceIsSetAgainstThePurchaseAndTheListPrice) {
    firm.set("ZPRCENU", true, {.module = "FP"});
    books.addSalePrice("A1", 150);
    books.write("FP", {{"A1", 10, 80}});
    startInvoice("ALFA", "P-1");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "1").type("djcena", "100").press("TAB");
    EXPECT_EQ(user.text("prcena"), "80,00") << "the last purchase price";
    EXPECT_EQ(user.text("prmarze"), "-25,00") << "100 × (80 − 100) / 80";
    user.page("Sklad");
    EXPECT_EQ(user.text("prodcena"), "150,00");
    EXPECT_EQ(user.text("marze"), "50,00") << "100 × (150 / 100 − 1)";
    // A zero price is a case of its own. The margin on the sale price would divide by zero, and
    // the other formula would give 100 × (80 − 0) / 80 = 100, yet both boxes are expected to show
    // 0.
    user.page("Cena").type("djcena", "0").press("TAB");
    EXPECT_EQ(user.text("prmarze"), "0,00");
    user.page("Sklad");
    EXPECT_EQ(user.text("marze"), "0,00");

    // Without VAT typed in, a VAT code of another rate keeps the total without VAT.
    user.page("Cena").type("djcena", "100").type("mnoz", "10").press("TAB");
    user.type("dphkod", "T12").press("TAB");
    EXPECT_EQ(user.text("dcenabez"), "1 000,00");
    EXPECT_EQ(user.text("dcena"), "1 120,00");
    user.click("Ulož");

    // The item window is still open after "Ulož". A free item has no purchase or list price to
    // compare with, so the prices and the margin of the previous item must not linger.
    user.pick("typ", "Volná položka").type("popis", "Doprava").page("Cena").type("djcena", "100").press("TAB");
    EXPECT_EQ(user.text("prcena"), "0,00");
    user.page("Sklad");
    EXPECT_EQ(user.text("prodcena"), "0,00");
    EXPECT_EQ(user.text("marze"), "0,00");
    user.page("Ostatní");
    EXPECT_FALSE(user.isEnabled("dn")) << "costs raise the value of goods received only";
    user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
}

TEST_F(ReceivedInvoice, GoodsSentBackTakeNoCosts) {
    // Ten pieces are received first, so that there is something to send back with the negative
    // quantity.
    books.write("FP", {{"A1", 10, 80}});
    startInvoice("ALFA", "P-1");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "-2").type("djcena", "80").press("TAB");
    user.page("Ostatní");
    EXPECT_FALSE(user.isEnabled("dn"));
    user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
}

TEST_F(ReceivedInvoice, ACardTakesThePurchasePriceInItsOwnCurrencyOrInTheHomeOne) {
    books.addRate("EUR", Date(2026, 1, 1), 25);
    books.addItem("E1", {{card_fields::mena, "EUR"}, {card_fields::acena, 3}});
    const auto cardPrice = [this](const QString& code) {
        Cursor cards = books.unit("FP").open(skcisl::table, "kod");
        cards.seek(code);
        return Decimal(cards[card_fields::acena]);
    };
    startInvoice("ALFA", "K-1");
    addItem("E1", "10", "100");
    save();
    EXPECT_EQ(cardPrice("E1"), 3_d) << "a card kept in euros takes no price in crowns";

    startInvoice("ALFA", "E-1");
    // The currency is confirmed before the items are typed, so that their price of 4 is meant in
    // euros. The card in euros takes 4 as it stands, the one in crowns 4 × 25 = 100.
    user.type("mena", "EUR").press("TAB");
    addItem("E1", "10", "4");
    addItem("A1", "10", "4");
    save();
    EXPECT_EQ(cardPrice("E1"), 4_d) << "4 € a piece";
    EXPECT_EQ(cardPrice("A1"), 100_d) << "4 € at 25 Kč";
}

TEST_F(ReceivedInvoice, TheSettingChoosesTheItemWindow) {
    // The right to change the unit is on for all the cases, so a locked unit box comes from the
    // layout and not from a missing right.
    firm.set("EDITMJEDN", true, {.module = "FP"});
    struct Case {
        QString suffix;
        bool prices, unitEditable, quantityEditable = true;
    };
    for (const Case& each : {Case{"", true, true}, Case{"T3", true, true}, Case{"S1", false, false},
                             Case{"S2", true, false}, Case{"S3", true, false, false}}) {
        firm.set("POLWDNO", each.suffix, {.module = "FP"});
        user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", "ALFA");
        user.click("Vlož").type("kod", "A1").press("TAB").page("Cena");
        EXPECT_EQ(user.title(), "Detail položky faktury přijaté");
        EXPECT_EQ(user.isVisible("typceny"), each.prices) << each.suffix.toStdString();
        EXPECT_EQ(user.isEnabled("mjedn"), each.unitEditable) << each.suffix.toStdString();
        EXPECT_EQ(user.isEnabled("mnoz"), each.quantityEditable) << each.suffix.toStdString();
        user.click("Skončit").click("Skončit").sees("Změny nejsou").click("OK");
    }
}

/// Accompanying costs typed on the page "Ostatní", spread over goods whose cards take them in percent.
struct ReceivedInvoiceCosts : ReceivedInvoice {
    // These three cards form the base for spreading, while A1 from the parent fixture has no such
    // percentage and stays outside it.
    ReceivedInvoiceCosts() {
        for (const QString code : {"B1", "B2", "B3"})
            books.addItem(code, {{card_fields::dn, 2}});
    }
    void typeCosts(const QString& total) { user.page("Ostatní").type("sdn", total).press("TAB"); }
    // Returns the stock values in the order of the open window's items. It goes through window, so
    // it has to be called before save.
    std::vector<Decimal> stockValues() {
        std::vector<Decimal> values;
        for (const Record& item : window()->document().items().clone().all())
            values.push_back(item[skuchb::skcena]);
        return values;
    }
};

TEST_F(ReceivedInvoiceCosts, SpreadByNetPriceThenByTheCostsSpreadBefore) {
    startInvoice("ALFA", "N-1");
    addItem("B1", "3", "100");
    addItem("B2", "1", "100");
    typeCosts("100");
    // The net prices are 300 and 100, so costs of 100 split 75 to 25. The 200 typed next replaces
    // the 100 instead of adding to it, and splits 150 to 50.
    EXPECT_THAT(stockValues(), testing::ElementsAre(375_d, 125_d));
    EXPECT_EQ(user.text("sdn"), "100,00");
    typeCosts("200");
    EXPECT_THAT(stockValues(), testing::ElementsAre(450_d, 150_d));

    const DocumentNumber saved = save();
    user.start([&] { openDocument(saved); }).page("Ostatní");
    EXPECT_EQ(user.text("sdn"), "200,00") << "the costs that the stored items carry";
}

TEST_F(ReceivedInvoiceCosts, OnlyTheItemsOfTheBaseShareAndTheSharesAddUp) {
    startInvoice("ALFA", "N-2");
    addItem("B1", "1", "100");
    addItem("A1", "1", "100"); // its card takes no costs
    addItem("B2", "1", "100");
    addItem("B3", "1", "100");
    typeCosts("100");
    // 100 / 3 gives 33.33 for the first two shares, and the last takes the remaining 33.34 so that
    // the sum is exactly 100. A1 keeps its bare price.
    EXPECT_THAT(stockValues(), testing::ElementsAre(133.33_d, 100_d, 133.33_d, 133.34_d));
    EXPECT_EQ(user.text("sdn"), "100,00");
}

TEST_F(ReceivedInvoiceCosts, NothingToSpreadOverIsTold) {
    startInvoice("ALFA", "N-3");
    addItem("A1", "1", "100");
    typeCosts("50");
    user.sees("Doprovodné náklady není na co rozpočítat").click("OK");
    // The typed 50 must not stay in the box, since no item carries it.
    EXPECT_EQ(user.text("sdn"), "0,00");
}

} // namespace
} // namespace tavelorn
