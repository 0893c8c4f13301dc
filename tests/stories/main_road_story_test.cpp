// The main road of a trading firm, worked by keyboard alone as a user at a new workstation would: goods
// bought twice at two prices, an order received, reserved, delivered in two parts and invoiced from the
// order register, a part payment posted by hand and a credit note, and the invoice printed; the same road
// with serial numbers in euros, paid at another rate and the credited piece received back; and goods bought
// through an issued order. After each step every consistency test is silent.

#include "keyboard_print.h"

#include "consistency/consistency.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The administrator of a new firm with goods A1 and the partner ALFA, no setting changed; the user's hands
/// never leave the keyboard.
class MainRoadStory : public testing::Test {
protected:
    MainRoadStory() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
    }

    /// A menu entry by the access keys of its pad and of its prompt.
    void menu(const QString& pad, const QString& entry) {
        user.press("ALT+" + pad);
        user.press(entry);
    }

    /// Tabs to the field, as the user does, and types over it; it is validated when it is left. Back
    /// where going round would pass a field whose leaving starts its line anew.
    void fill(const QString& field, const QString& text, bool back = false) {
        reach(field, back);
        user.press("CTRL+A").type(text);
    }

    void reach(const QString& field, bool back = false) {
        for (int step = 0; step < 80 && user.focus() != field; ++step)
            user.press(back ? "SHIFT+TAB" : "TAB");
        if (user.focus() != field)
            throw UserFailure("Tab never reaches \"" + field + "\"; the focus stays in \"" + user.focus() +
                              "\".");
    }

    /// Alt and the letter that the front window underlines in a caption.
    void alt(const QString& caption) { user.pressAccessKey(caption); }

    /// A button that has no letter of its own left, since the menu bar and the window's other captions have
    /// taken them all: Tab to it and Enter.
    void tabTo(const QString& name, bool back = false) {
        reach(name, back);
        user.press("ENTER");
    }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    DocumentNumber last(const QString& series) {
        Cursor headers = openHeaders(books->unit(series.left(2)));
        headers.seekLast(Prefix{series});
        return headers[sypohb::doklad];
    }

    /// From the register of received invoices, a received invoice of ten pieces of A1 at the price.
    DocumentNumber buy(const QString& number, const QString& price) {
        alt("Nový doklad");
        fill("prkod", "ALFA");
        fill("doklno", number);
        alt("Vlož");
        fill("kod", "A1");
        fill("mnoz", "10");
        fill("djcena", price);
        user.press("TAB");
        alt("Ulož");
        alt("Skončit");
        alt("Uložit");
        user.sees("Doklad byl uložen").press("ENTER");
        return last("FP01");
    }

    /// Saves the document in front and leaves its printing.
    void save() {
        alt("Uložit");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    }

    /// From the order register, the order's invoice, the payer confirmed as he stands.
    DocumentNumber invoiceTheOrder(const QString& total) {
        alt("Zavřít");
        alt("Fakturace");
        fill("prkod", "ALFA");
        user.press("TAB");
        EXPECT_EQ(user.text("doklcena"), total);
        save();
        return last("FV01");
    }

    /// A bank document of `amount` Kč posted by hand: from 221 against the invoice's open item, for
    /// `paid` in the invoice's currency where the bank's rate is not the invoice's. The windows of the sale
    /// are closed first.
    DocumentNumber payByHand(const DocumentNumber& invoice, const QString& amount, const QString& paid = {}) {
        user.press("ESC").press("ESC");
        menu("T", "D");
        alt("Nový doklad");
        fill("prkod", "BANKA");
        fill("popis", "Platba faktury");
        save();
        const DocumentNumber payment = last("UD01");
        tabTo("kontovat");
        user.press("ENTER");
        EXPECT_EQ(user.title(), "Účtování dokladu : " + payment.text());
        fill("ucetno", "221");
        alt("Účtovat na Má dáti");
        fill("mdcastka", amount);
        tabTo("kontuj");
        fill("ucetno", "311");
        user.press("TAB");
        EXPECT_EQ(user.text("smodul"), "FV");
        // The purpose code stands where the partner of the paid document is offered.
        fill("prkod", "ALFA");
        fill("scislodokl", books->header(invoice)[sypohb::cislodokl].toString(0));
        user.press("TAB");
        EXPECT_EQ(user.text("saldo"), invoice.text());
        fill("dalcastka", amount, true);
        if (!paid.isEmpty()) {
            user.press("TAB");
            alt("Hrazená částka");
            user.press("CTRL+A").type(paid);
            // From the last field to the project, the field before the button, so that no other is left.
            alt("Projekt");
        }
        tabTo("kontuj");
        return payment;
    }

    /// From the register of issued invoices, a credit note of the invoice in front for `quantity` of its
    /// first item, typed as the quantity returned; `numbers` lets the user keep the serial numbers that come
    /// back.
    DocumentNumber creditNote(const QString& quantity, const QString& total,
                              const std::function<void()>& numbers = {}) {
        alt("Skončit");
        user.press("ESC");
        menu("P", "F");
        alt("Detail");
        tabTo("akce");
        user.type("d");
        alt("Edituj");
        fill("mnoz", quantity);
        user.press("TAB");
        if (numbers)
            numbers();
        alt("Ulož");
        EXPECT_EQ(user.text("doklcena"), total);
        save();
        return last("FV01");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand (Kč, VAT 21 %):
//   bought 10 × 100 and 10 × 120: layers 1,000 and 1,200, 132 = 2,200, VAT 462, 321 = −2,662;
//   ordered 15 × 200, all permitted; delivered 8 (8 × 100 = 800) and 7 (2 × 100 + 5 × 120 = 800):
//   FIFO cost 1,600 on 504, one layer of 5 × 120 = 600 left;
//   invoiced 3,000 + 630 = 3,630 on 311; paid 1,000 from 221, 2,630 open;
//   credited 2 × 200 = 400 + 84 = 484: 311 = 3,630 − 1,000 − 484 = 2,146, 604 = −2,600,
//   343 = 462 − 630 + 84 = −84; the two go back at what the fifteen cost, 1,600 × 2 / 15 = 213.33,
//   from 504 (1,386.67) to 111 until they are received.
TEST_F(MainRoadStory, BoughtOrderedReservedDeliveredInvoicedPaidAndCredited) {
    menu("N", "F");
    buy("FA-1", "100");
    buy("FA-2", "120");
    EXPECT_THAT(books->layers("A1"), ElementsAre("10 / 1000.00", "10 / 1200.00"));
    expectSoundBooks("after the purchases");

    menu("P", "O");
    alt("Nový doklad");
    fill("prkod", "ALFA");
    alt("Vlož");
    fill("kod", "A1");
    fill("neuctmn", "15");
    fill("djcena", "200");
    user.press("TAB");
    alt("Ulož");
    alt("Skončit");
    alt("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const DocumentNumber order = last("OP01");
    expectSoundBooks("after the order");

    // The order's fifteen pieces are permitted for delivery from the register.
    alt("Rezervace");
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    tabTo("povol");
    alt("Uložit");
    EXPECT_EQ(books->request(order)[skpzhb::mnpovo], 15_d);
    expectSoundBooks("after the permission");

    // A part delivery of eight pieces from the order's actions
    alt("Detail");
    tabTo("akce");
    user.type("l");
    alt("Edituj");
    fill("mnoz", "8");
    user.press("TAB");
    alt("Ulož");
    alt("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    // FIFO: the eight come from the first layer, 8 × 100 = 800, leaving 2 × 100 = 200 of it.
    EXPECT_THAT(books->layers("A1"), ElementsAre("2 / 200.00", "10 / 1200.00"));
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 8_d);
    expectSoundBooks("after the part delivery");

    // The rest, seven pieces: 2 × 100 + 5 × 120 = 800, leaving 5 × 120 = 600.
    tabTo("akce");
    user.type("l");
    EXPECT_EQ(user.column("polozky", "Množství"), QStringList{"7,000"});
    alt("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    EXPECT_THAT(books->layers("A1"), ElementsAre("5 / 600.00"));
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 15_d);
    EXPECT_EQ(books->stock("A1"), 5_d);
    expectSoundBooks("after the rest");

    // The invoice of the order from its register: 15 × 200 = 3,000, VAT 21 % 630, 3,630 in all.
    const DocumentNumber invoice = invoiceTheOrder("3 630,00");
    EXPECT_EQ(books->header(invoice)[sypohb::devcastka], 3630_d);
    EXPECT_EQ(books->request(order)[skpzhb::mnozuc], 15_d) << "the order is all invoiced";
    EXPECT_EQ(books->balance("311"), 3630_d);
    EXPECT_EQ(books->balance("504"), 1600_d) << "the FIFO cost of the fifteen";
    EXPECT_EQ(books->balance("139"), 0_d) << "all that was issued is invoiced";
    expectSoundBooks("after the invoice");

    // A part payment of 1,000 from the bank, posted by hand against the invoice's open item
    payByHand(invoice, "1000");
    EXPECT_EQ(books->openRest(invoice), 2630_d) << "3,630 less 1,000";
    EXPECT_EQ(books->balance("221"), 1000_d);
    EXPECT_EQ(books->balance("311"), 2630_d);
    expectSoundBooks("after the payment");

    // A credit note for two pieces: 2 × 200 = 400 and 84 VAT, 484 in all.
    const DocumentNumber credit = creditNote("2", "-484,00");
    EXPECT_EQ(books->header(credit)[sypohb::devcastka], -484_d);
    EXPECT_EQ(books->balance("311"), 2146_d);
    EXPECT_EQ(books->balance("604"), -2600_d);
    EXPECT_EQ(books->balance("343"), -84_d);
    EXPECT_EQ(books->balance("321"), -2662_d);
    EXPECT_EQ(books->balance("221"), 1000_d);
    EXPECT_EQ(books->balance("132"), 600_d);
    EXPECT_THAT(books->layers("A1"), ElementsAre("5 / 600.00")) << "the goods come back only by a receipt";
    EXPECT_EQ(books->balance("504"), 1386.67_d) << "the cost of the two goes back, not their price";
    EXPECT_EQ(books->balance("111"), 213.33_d) << "the two on their way back";
    expectSoundBooks("after the credit note");

    // The invoice, still in front, printed to a PDF file through the print manager; the new firm is told what
    // the invoice lacks of the firm's own particulars and of its bank account
    alt("Tisk");
    user.sees("Na dokladu zatím chybí adresa, IČO a DIČ vaší firmy").press("ENTER");
    user.sees("Doklad neuvádí číslo bankovního účtu vaší firmy").press("ENTER");
    const QString text = printToPdfByKeyboard(user, shell.path() + "/faktura.pdf");
    for (const char* shown :
         {"Faktura – daňový doklad", "ODBĚRATEL", "Datum uskutečnění plnění", "15,00 ks", "200,00",
          "3 000,00", "630,00", "3 630,00 Kč", "třitisícešestsettřicetkorunčeských"})
        EXPECT_TRUE(text.contains(shown)) << shown << " in\n" << text.toStdString();
    EXPECT_EQ(text.count("A1"), 1) << "drawn from two layers, the item is printed once";
}

// Worked by hand, with serial numbers, selling in euros at 25 Kč (EUR, then Kč):
//   bought at 100 and B-1, B-2 at 120, one layer each: 132 = 440;
//   ordered 3 × 20 = 60 + 12.60 VAT = 72.60 EUR; delivered, then B-1: FIFO cost 320, B-2 left;
//   invoiced 72.60 EUR, which the unit's rounding leaves as it is in cents, = 1,815 Kč on 311: 604 −1,500,
//   343 −315, 504 320 from 139;
//   paid 30 EUR for 780 Kč from 221: 311 −750 (30 × 25), 663 −30; 42.60 EUR = 1,065 Kč open;
//   credited B-1, 20 + 4.20 = 24.20 EUR = −605 Kč: 604 +500, 343 +105;
//   311 = 1,815 − 750 − 605 = 460, 604 = −1,000, 343 = 92.40 − 315 + 105 = −117.60;
//   B-1 goes back at its own 120: 504 = 320 − 120 = 200, 111 = 120 until it is received;
//   received back by its number: 132 = 240 in the layers B-2 and B-1, 111 = 0.
TEST_F(MainRoadStory, WithSerialNumbersInEurosInvoicedPaidAtAnotherRateAndCredited) {
    books->addItem("S1", {{skcisl::serno, true}});
    books->addRate("EUR", Date(2026, 3, 1), 25_d);
    menu("N", "F");
    for (const auto& [number, price, serials] : {std::tuple{"FA-1", "100", QStringList{"A-1", "A-2"}},
                                                 std::tuple{"FA-2", "120", QStringList{"B-1", "B-2"}}}) {
        alt("Nový doklad");
        fill("prkod", "ALFA");
        fill("doklno", number);
        alt("Vlož");
        fill("kod", "S1");
        fill("mnoz", "2");
        fill("djcena", price);
        user.press("TAB");
        tabTo("serc");
        for (const QString& serial : serials) {
            fill("scislo", serial);
            user.press("ENTER");
        }
        tabTo("konec");
        alt("Ulož");
        alt("Skončit");
        alt("Uložit");
        user.sees("Doklad byl uložen").press("ENTER");
    }
    EXPECT_THAT(books->layers("S1"),
                ElementsAre("1 / 100.00 #A-1", "1 / 100.00 #A-2", "1 / 120.00 #B-1", "1 / 120.00 #B-2"));
    expectSoundBooks("after the purchases");
    user.press("ESC");

    menu("P", "O");
    alt("Nový doklad");
    fill("prkod", "ALFA");
    fill("mena", "EUR");
    user.press("TAB");
    EXPECT_EQ(user.text("kurzmn"), "25,000");
    alt("Vlož");
    fill("kod", "S1");
    fill("neuctmn", "3");
    fill("djcena", "20");
    user.press("TAB");
    alt("Ulož");
    alt("Skončit");
    alt("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const DocumentNumber order = last("OP01");
    EXPECT_EQ(books->header(order)[sypohb::devcastka], 72.6_d);
    alt("Rezervace");
    tabTo("povol");
    alt("Uložit");
    EXPECT_EQ(books->request(order)[skpzhb::mnpovo], 3_d);
    expectSoundBooks("after the order");

    // Two pieces delivered, then the third, each by its number
    alt("Detail");
    for (const QStringList& serials : {QStringList{"A-1", "A-2"}, QStringList{"B-1"}}) {
        tabTo("akce");
        user.type("l");
        alt("Edituj");
        fill("mnoz", QString::number(serials.size()));
        user.press("TAB");
        tabTo("serc");
        // The numbers in stock are offered in the drop-down list, in the order of the layers.
        for (qsizetype taken = 0; taken < serials.size(); ++taken) {
            fill("scislo", "");
            user.press("ALT+DOWN", "ENTER");
        }
        tabTo("konec");
        alt("Ulož");
        alt("Uložit");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        expectSoundBooks("after a delivery");
    }
    // FIFO by number: at 100, then B-1 at 120; B-2 is left.
    EXPECT_THAT(books->layers("S1"), ElementsAre("1 / 120.00 #B-2"));
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 3_d);

    // The invoice in euros from the order register. The unit rounds its invoices, euros to cents.
    const DocumentNumber invoice = invoiceTheOrder("72,60");
    EXPECT_EQ(books->header(invoice)[sypohb::mena], "EUR") << "the payer confirmed keeps the currency";
    EXPECT_EQ(books->header(invoice)[sypohb::devcastka], 72.6_d);
    EXPECT_EQ(books->request(order)[skpzhb::mnozuc], 3_d) << "the order is all invoiced";
    EXPECT_THAT(books->postings(invoice),
                ElementsAre("A Dr 311 1815.00 {" + invoice.text() + "}", "B Cr 343 315.00",
                            "B Cr 604 1500.00", "C Cr 139 320.00 {" + order.text() + "}", "C Dr 504 320.00"));
    expectSoundBooks("after the invoice");

    // 30 EUR paid, for which the bank took 780 Kč: the invoice's own value of them, 30 × 25 = 750, clears
    // its open item, and the 30 Kč more are a rate gain.
    const DocumentNumber payment = payByHand(invoice, "780", "30");
    EXPECT_THAT(books->postings(payment),
                ElementsAre("D Cr 663 30.00", "Z Cr 311 750.00 {" + invoice.text() + "}", "Z Dr 221 780.00"));
    EXPECT_EQ(books->openRest(invoice), 42.6_d) << "72.60 less 30 EUR";
    EXPECT_EQ(books->balance("311"), 1065_d) << "42.60 EUR at the invoice's 25";
    expectSoundBooks("after the payment");

    // A credit note for B-1: the other two numbers are cancelled in the item's serial numbers.
    const DocumentNumber credit = creditNote("1", "-24,20", [this] {
        tabTo("serc");
        alt("Úprava SC");
        for (int cancelled = 0; cancelled < 2; ++cancelled) {
            reach("seznam");
            alt("Zrušit");
            user.sees("Zrušit vybraný řádek?").press("SHIFT+TAB", "ENTER");
        }
        user.press("ESC");
    });
    EXPECT_EQ(books->header(credit)[sypohb::devcastka], -24.2_d);
    EXPECT_THAT(books->postings(credit),
                ElementsAre("A Dr 311 -605.00 {" + credit.text() + "}", "B Cr 343 -105.00",
                            "B Cr 604 -500.00", "C Cr 504 106.67", "C Dr 111 106.67 {" + credit.text() + "}"));
    EXPECT_EQ(books->balance("311"), 460_d);
    EXPECT_EQ(books->balance("604"), -1000_d);
    EXPECT_EQ(books->balance("343"), -117.6_d);
    EXPECT_EQ(books->balance("221"), 780_d);
    EXPECT_EQ(books->balance("663"), -30_d);
    EXPECT_EQ(books->balance("648"), 0_d) << "no rounding of euros to whole ones";
    // A piece comes back at the average at which the line's three left, 320 / 3, whatever its number.
    EXPECT_EQ(books->balance("504"), 213.33_d) << "two of the three pieces stay sold";
    EXPECT_EQ(books->balance("111"), 106.67_d) << "B-1 on its way back";
    EXPECT_EQ(books->balance("132"), 120_d);
    EXPECT_THAT(books->layers("S1"), ElementsAre("1 / 120.00 #B-2")) << "B-1 comes back by a receipt";
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 3_d);
    expectSoundBooks("after the credit note");

    // B-1 received back from the credit note's actions, by its number: it returns to stock at 106.67.
    user.press("ESC", "ESC");
    menu("P", "F");
    EXPECT_EQ(user.column("doklady", "Číslo").size(), 2) << "the invoice and its credit note";
    alt("Detail");
    EXPECT_EQ(user.title(), "Faktury vydané : " + books->header(credit)[sypohb::cislodokl].toString(0) +
                                "  (" + credit.text() + ")");
    tabTo("akce");
    user.type("l");
    EXPECT_EQ(user.column("polozky", "Množství"), QStringList{"1,000"});
    alt("Edituj");
    tabTo("serc");
    fill("scislo", "B-1");
    user.press("ENTER");
    tabTo("konec");
    alt("Ulož");
    save();
    EXPECT_THAT(books->layers("S1"), ElementsAre("1 / 120.00 #B-2", "1 / 106.67 #B-1"));
    EXPECT_EQ(books->balance("132"), 226.67_d);
    EXPECT_EQ(books->balance("111"), 0_d);
    EXPECT_EQ(books->balance("504"), 213.33_d);
    expectSoundBooks("after the return");
}

// Worked by hand: an issued order of 10 × 100 from ALFA, invoiced by the supplier in full:
// one layer of 10 / 1,000 on 132, VAT 210, 321 = −1,210, and the order's ten all invoiced.
TEST_F(MainRoadStory, BoughtThroughAnIssuedOrder) {
    menu("N", "O");
    alt("Nový doklad");
    fill("prkod", "ALFA");
    alt("Vlož");
    fill("kod", "A1");
    fill("neuctmn", "10");
    fill("djcena", "100");
    user.press("TAB");
    alt("Ulož");
    alt("Skončit");
    alt("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const DocumentNumber order = last("OV01");
    EXPECT_EQ(books->header(order)[sypohb::devcastka], 1210_d);
    expectSoundBooks("after the order");

    // The supplier's invoice from the register of issued orders
    alt("Fakturace");
    EXPECT_EQ(user.column("polozky", "Množství"), QStringList{"10,000"});
    fill("doklno", "FA-77");
    alt("Uložit");
    user.sees("Doklad byl uložen").press("ENTER");
    const DocumentNumber invoice = last("FP01");
    EXPECT_EQ(books->header(invoice)[sypohb::devcastka], 1210_d);
    EXPECT_EQ(books->request(order)[skpzhb::mnozuc], 10_d);
    EXPECT_THAT(books->layers("A1"), ElementsAre("10 / 1000.00"));
    EXPECT_EQ(books->balance("132"), 1000_d);
    EXPECT_EQ(books->balance("321"), -1210_d);
    EXPECT_EQ(books->balance("343"), 210_d);
    expectSoundBooks("after the supplier's invoice");
}

} // namespace
} // namespace tavelorn
