// An invoice in euros written by keyboard on a new firm whose rate list has no euro yet: the user is told so
// when he chooses the currency, and asked before the invoice would be saved at 1,000; with the rate typed, the
// invoice is saved, and every crown of its books is what its printed figures in euros are worth at its rate,
// each converted once.

#include "keyboard_print.h"

#include "consistency/consistency.h"
#include "handles/sypohb.h"
#include "output/printfunctions/vat_recapitulation.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The administrator of a new firm with paper and envelopes in stock and the partner ALFA, and no rates.
class ForeignInvoiceStory : public testing::Test {
protected:
    ForeignInvoiceStory() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("PAPIR");
        books->addItem("OBALKY");
        books->write("FP", {{"PAPIR", 20, 4}, {"OBALKY", 20, 2}});
    }

    /// An item typed in the item window that stands open.
    void item(const QString& code, const QString& quantity, const QString& price) {
        user.retype("kod", code).retype("mnoz", quantity).retype("djcena", price).press("TAB");
        user.pressAccessKey("Ulož");
    }

    std::vector<Record> invoices() {
        std::vector<Record> rows;
        for (const Record& row : openHeaders(books->unit("FV")).startingWith(Prefix{"FV01"}))
            rows.push_back(row);
        return rows;
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand (EUR, VAT 21 %, at 24.3 Kč):
//   12 × 5.30 = 63.60 + 13.36 VAT = 76.96;  10 × 2.88 = 28.80 + 6.05 VAT = 34.85;
//   base 92.40, VAT 19.41, total 111.81 EUR, which is round already in cents;
//   in Kč: total 111.81 × 24.3 = 2,716.98 on 311; base 92.40 × 24.3 = 2,245.32 on 604; VAT 19.41 × 24.3 =
//   471.66 on 343; and 2,245.32 + 471.66 = 2,716.98.
// Line by line the books had 2,716.99 on 311 (76.96 and 34.85 converted each, their VAT taken out of the
// crowns), and the unit's rounding to whole crowns made the total 112.00 EUR.
TEST_F(ForeignInvoiceStory, AnInvoiceInEurosIsBookedAtWhatItsPrintedFiguresAreWorth) {
    user.press("ALT+P").press("F");
    user.pressAccessKey("Nový doklad");
    user.retype("prkod", "ALFA");
    user.retype("mena", "EUR").press("TAB");
    user.sees("V kurzovním lístku není žádný kurz měny EUR, doklad má proto kurz 1,000").press("ENTER");
    EXPECT_EQ(user.text("kurzmn"), "1,000");

    user.pressAccessKey("Vlož");
    item("PAPIR", "12", "5,30");
    item("OBALKY", "10", "2,88");
    user.pressAccessKey("Skončit");
    EXPECT_EQ(user.text("doklcena"), "111,81") << "euros are rounded to cents, not to whole euros";

    // Saved at 1,000 the euros would be booked as crowns: the user is asked, and says no.
    user.pressAccessKey("Uložit");
    user.sees("Chcete doklad přesto uložit s kurzem 1,000?").press("ESC");
    EXPECT_THAT(invoices(), IsEmpty());

    user.retype("kurzmn", "24,3").press("TAB");
    user.pressAccessKey("Uložit");
    user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
    ASSERT_EQ(invoices().size(), 1u);
    const Record saved = invoices()[0];
    const DocumentNumber invoice = saved[sypohb::doklad];
    EXPECT_EQ(saved[sypohb::kurzmn], 24.3_d);
    EXPECT_EQ(saved[sypohb::devcastka], 111.81_d);
    EXPECT_EQ(saved[sypohb::dph], 19.41_d);
    EXPECT_EQ(saved[sypohb::castka], 2716.98_d);
    EXPECT_THAT(books->postings(invoice),
                ElementsAre("A Dr 311 2716.98 {" + invoice.text() + "}", "B Cr 343 471.66", "B Cr 604 2245.32"));
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());

    const Array recapitulation = DPHREKAP(books->unit("FV"), invoice);
    EXPECT_EQ(recapitulation.at(1, 1).text(), "T21");
    const std::vector<Decimal> amounts{
        recapitulation.at(1, 4).as<Decimal>(), recapitulation.at(1, 5).as<Decimal>(),
        recapitulation.at(1, 6).as<Decimal>(), recapitulation.at(1, 7).as<Decimal>(),
        recapitulation.at(1, 8).as<Decimal>(), recapitulation.at(1, 9).as<Decimal>()};
    EXPECT_THAT(amounts, ElementsAre(2245.32_d, 471.66_d, 2716.98_d, 92.40_d, 19.41_d, 111.81_d));
    EXPECT_TRUE(recapitulation.at(2, 1).text().isEmpty()) << "no line of rounding";

    // Printed from the register, where the invoice stands in front.
    user.pressAccessKey("Tisk");
    user.sees("Na dokladu zatím chybí adresa, IČO a DIČ vaší firmy").press("ENTER");
    user.sees("Doklad neuvádí číslo bankovního účtu vaší firmy").press("ENTER");
    const QString text = printToPdfByKeyboard(user, shell.path() + "/faktura.pdf");
    for (const char* shown : {"92,40", "19,41", "111,81 EUR", "471,66", "DPH celkem 471,66 Kč"})
        EXPECT_TRUE(text.contains(shown)) << shown << " in\n" << text.toStdString();
}

} // namespace
} // namespace tavelorn
