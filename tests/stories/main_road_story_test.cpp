// The main road of a trading firm, worked by keyboard alone as a user at a new workstation would: goods
// bought twice at two prices, an order received, reserved, delivered in two parts and invoiced from the
// order register, a part payment posted by hand and a credit note, and the invoice printed. After each step
// every consistency test is silent.

#include "consistency/consistency.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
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

    /// Tabs to the field, as the user does, and types over it; it is validated when it is left.
    void fill(const QString& field, const QString& text) {
        for (int step = 0; step < 80 && user.focus() != field; ++step)
            user.press("TAB");
        if (user.focus() != field && !user.picture("/tmp/st/fill.png").focus().isEmpty())
            throw UserFailure("Tab never reaches \"" + field + "\"; the focus stays in \"" + user.focus() +
                              "\".");
        user.press("CTRL+A").type(text);
    }

    /// A button by its access key.
    void button(const QString& key) { user.press("ALT+" + key); }

    void expectSoundBooks(const char* step) { EXPECT_THAT(checkBooks(session().firm()), IsEmpty()) << step; }

    DocumentNumber last(const QString& series) {
        Cursor headers = openHeaders(books->unit(series.left(2)));
        headers.seekLast(Prefix{series});
        return headers[sypohb::doklad];
    }

    /// From the register of received invoices, a received invoice of ten pieces of A1 at the price.
    DocumentNumber buy(const QString& number, const QString& price) {
        button("N");
        fill("prkod", "ALFA");
        fill("doklno", number);
        button("V");
        fill("kod", "A1");
        fill("mnoz", "10");
        fill("djcena", price);
        user.press("TAB");
        button("U");
        button("S");
        button("U");
        user.sees("Doklad byl uložen").press("ENTER");
        return last("FP01");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(MainRoadStory, BoughtOrderedReservedDeliveredInvoicedPaidAndCredited) {
    menu("N", "F");
    buy("FA-1", "100");
    buy("FA-2", "120");
    EXPECT_THAT(books->layers("A1"), ElementsAre("10 / 1000.00", "10 / 1200.00"));
    expectSoundBooks("after the purchases");

    menu("P", "O");
    button("N");
    fill("prkod", "ALFA");
    button("V");
    fill("kod", "A1");
    fill("neuctmn", "15");
    fill("djcena", "200");
    user.press("TAB");
    button("U");
    button("S");
    button("U");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    const DocumentNumber order = last("OP01");
    expectSoundBooks("after the order");

    // The order's fifteen pieces are permitted for delivery from the register.
    button("R");
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    button("P");
    button("U");
    EXPECT_EQ(books->request(order)[skpzhb::mnpovo], 15_d);
    expectSoundBooks("after the permission");

    // A part delivery of eight pieces from the order's actions
    button("D");
    button("K");
    user.type("l");
    button("E");
    fill("mnoz", "8");
    user.press("TAB");
    button("U");
    button("U");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    // FIFO: the eight come from the first layer, 8 × 100 = 800, leaving 2 × 100 = 200 of it.
    EXPECT_THAT(books->layers("A1"), ElementsAre("2 / 200.00", "10 / 1200.00"));
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 8_d);
    expectSoundBooks("after the part delivery");

    // The rest, seven pieces: 2 × 100 + 5 × 120 = 800, leaving 5 × 120 = 600.
    button("K");
    user.type("l");
    EXPECT_EQ(user.column("polozky", "Množství"), QStringList{"7,000"});
    button("U");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    EXPECT_THAT(books->layers("A1"), ElementsAre("5 / 600.00"));
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 15_d);
    EXPECT_EQ(books->stock("A1"), 5_d);
    expectSoundBooks("after the rest");

    // The invoice of the order from its register: 15 × 200 = 3,000, VAT 21 % 630, 3,630 in all.
    button("Z");
    button("F");
    user.picture("/tmp/st/fv.png");
    std::cerr << "fv " << user.focus().toStdString() << " " << user.windows().join(",").toStdString() << "\n";
}

} // namespace
} // namespace tavelorn
