// A new user's way to advances and payment transfers: from the menus, through the windows, to the books.

#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "shop_login.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// Each test works the windows through `user` as a person would, then reads the result through
// `books`, so a figure shown on the screen is checked against what was really written.
class PaymentWindows : public testing::Test {
protected:
    void logIn() { logInToTheShop(shell, books); }

    /// The newest document of a unit.
    Record last(const QString& prefix) {
        Record found;
        // Every header overwrites the one before it, so the result is the last in the order the
        // headers are walked. With no match the empty record is returned. The unit is the first
        // two characters of the prefix: "ZP01" opens "ZP".
        for (const Record& header : openHeaders(books->unit(prefix.left(2))).startingWith(Prefix{prefix}))
            found = header;
        return found;
    }

    /// A new advance of ALFA written in its window, from the register that the menu opens.
    Record enterAdvance(const QString& amount) {
        user.choose("Prodej", "Zálohy přijaté").click("Nový doklad");
        // TAB leaves the amount field, so that the typed value is taken before the save.
        user.type("prkod", "ALFA").type("fdevcastka", amount).press("TAB");
        user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
        user.closeWindow();
        return last("ZP01");
    }

    // The shell stands before `user`, which is bound to a member of it, and before `books`, which
    // is thus destroyed first. `books` is empty until logIn(), so a test calls that before
    // anything else.
    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(PaymentWindows, AnAdvanceGetsItsVariableSymbolAndShowsWhatIsLeftOfIt) {
    logIn();
    const Record advance = enterAdvance("1000");
    const DocumentNumber number = advance[sypohb::doklad];
    EXPECT_EQ(advance[sypohb::fdevcastka], 1000_d);
    // A document number is two letters of module and ten digits, so mid(2, 10) drops just the
    // letters: "ZP0100000001" would give "0100000001".
    EXPECT_EQ(advance[sypohb::vsymbol], number.text().mid(2, 10)) << "its unit and serial";

    // Paid in full and not yet drawn on, the advance shows the same figure as received and as
    // left.
    books->pay(number, {.amount = 1000});
    user.choose("Prodej", "Zálohy přijaté").click("Detail");
    EXPECT_EQ(user.text("devuhraz"), "1 000,00");
    EXPECT_EQ(user.text("zbyva"), "1 000,00");
}

/// On an advance that the firm pays, the partner's number fills an empty variable symbol with its digits; a
/// symbol typed first stays.
TEST_F(PaymentWindows, TheSuppliersNumberGivesTheVariableSymbolOfAnAdvancePaid) {
    logIn();
    user.choose("Nákup", "Zálohy vydané").click("Nový doklad");
    user.type("prkod", "ALFA").type("doklno", "FA-2024/015").press("TAB");
    EXPECT_EQ(user.text("vsymbol"), "2024015");
    // The second number would give 2024016, so a 77 that is still there proves that the filled
    // symbol was kept.
    user.type("vsymbol", "77").type("doklno", "FA-2024/016").press("TAB");
    EXPECT_EQ(user.text("vsymbol"), "77");
    // The unsaved advance makes the window ask before it closes; the answer lets the next menu
    // choice start without it.
    user.closeWindow().sees("bez uložení").click("OK");

    user.choose("Prodej", "Zálohy přijaté").click("Nový doklad");
    user.type("prkod", "ALFA").type("doklno", "FA-2024/015").press("TAB");
    EXPECT_EQ(user.text("vsymbol"), "") << "an advance received takes no symbol from the partner";
}

TEST_F(PaymentWindows, ATransferMovesAnAdvanceOntoAnInvoiceAndItsCancelGivesItBack) {
    logIn();
    const Record advance = enterAdvance("500");
    const DocumentNumber paying = advance[sypohb::doklad];
    books->pay(paying, {.amount = 500});
    const DocumentNumber invoice = books->write("FV", {{"A1", 10, 100}});

    user.choose("Finance", "Převod úhrad přijatých").click("Nový převod");
    user.pick("omodul", "ZP").type("ocislodokl", advance[sypohb::cislodokl].toString()).press("TAB");
    EXPECT_EQ(user.text("odevuhraz"), "500,00");
    user.pick("fmodul", "FV").type("fcislodokl", books->header(invoice)[sypohb::cislodokl].toString());
    user.press("TAB");
    // Ten pieces at 100 make 1000, and with 21 % tax 1210. The proposed transfer is the smaller of
    // the two sides, min(500, 1210) = 500.
    EXPECT_EQ(user.text("fdevuhraz"), "1 210,00");
    EXPECT_EQ(user.text("devcastka"), "500,00");
    // An amount below the proposal leaves a rest on both sides: 500 − 300 = 200 on the advance,
    // 1210 − 300 = 910 on the invoice.
    user.type("devcastka", "300").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    EXPECT_EQ(books->header(paying)[sypohb::devpouzit], 300_d);
    EXPECT_EQ(books->openRest(invoice), 910_d);
    const DocumentNumber transfer = last("UP01")[sypohb::doklad];
    EXPECT_THAT(books->postings(transfer),
                UnorderedElementsAre("E Cr 311 300.00 {" + invoice.text() + "}",
                                     "E Dr 324100 300.00 {" + paying.text() + "}"));

    user.click("Detail");
    EXPECT_FALSE(user.isVisible("Uložit")) << "a saved transfer is not edited";
    EXPECT_EQ(user.text("odevuhraz"), "500,00") << "what it had, this transfer included";
    user.closeWindow();

    // Here "Zrušit" declines the question, so the advance stays used by 300; only the OK below
    // cancels the transfer.
    user.click("Zruš úhradu").sees("Opravdu chcete převod úhrady zrušit?").click("Zrušit");
    EXPECT_EQ(books->header(paying)[sypohb::devpouzit], 300_d);
    user.click("Zruš úhradu").sees("Opravdu chcete převod úhrady zrušit?").click("OK");
    EXPECT_EQ(books->header(paying)[sypohb::devpouzit], 0_d);
    EXPECT_EQ(books->openRest(invoice), 1210_d);
    EXPECT_THAT(books->postings(transfer), IsEmpty());
    // The cancelled transfer keeps its header with a zero amount, which is why last() still finds
    // it.
    EXPECT_EQ(last("UP01")[sypohb::devcastka], 0_d);
}

} // namespace
} // namespace tavelorn
