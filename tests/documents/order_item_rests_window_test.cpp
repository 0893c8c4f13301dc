// The rests of an order item that is partly invoiced, at the keys of the order's item window: what is not
// invoiced yet, typed over, cut back to nothing, and the width of the quantity's box.

#include "core/context/session.h"
#include "handles/skpzhb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An order received of ten A1 at 100, permitted, four of them invoiced, opened for a correction with its
/// item in its window.
class OrderItemRests : public testing::Test {
protected:
    OrderItemRests() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 20, 50}});
        order = books->write("OP", {{"A1", 10, 100}});
        books->permit(order);
        books->invoice(order, {{0, 4}});
        session().gsklokace = "01";
        user.choose("Prodej", "Objednávky přijaté").click("Detail").click("Opravit");
        user.pickRow("polozky", 0).click("Edituj").page("Cena");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    DocumentNumber order;
};

// Worked by hand: 10 ordered less 4 invoiced leaves 6, 726.00 with VAT (6 × 121); typing 3 makes the item
// 4 + 3 = 7, of which 3 × 121 = 363.00 are not invoiced, 300.00 without VAT and 63.00 VAT.
TEST_F(OrderItemRests, TheRestTypedOverMakesTheQuantity) {
    EXPECT_EQ(user.text("neuctmn"), "6,000");
    EXPECT_EQ(user.text("neuctcelk"), "726,00");
    user.type("neuctmn", "3").press("TAB");
    EXPECT_EQ(user.text("neuctmn"), "3,000");
    EXPECT_EQ(user.text("neuctcelk"), "363,00");
    EXPECT_EQ(user.text("neuctcena"), "300,00");
    EXPECT_EQ(user.text("neuctdph"), "63,00");
}

// Worked by hand: no rest cuts the item back to its invoiced 4: its amounts are those invoiced, so nothing
// is left of them.
TEST_F(OrderItemRests, NoRestCutsTheItemBackToWhatWasInvoiced) {
    user.type("neuctmn", "0").press("TAB");
    EXPECT_EQ(user.text("neuctmn"), "0,000");
    EXPECT_EQ(user.text("neuctcelk"), "0,00");
    EXPECT_EQ(user.text("neuctcena"), "0,00");
    EXPECT_EQ(user.text("neuctdph"), "0,00");
}

// The rest's box takes eight digits and three decimals; a ninth digit does not fit.
TEST_F(OrderItemRests, TheRestTakesEightDigitsAndThreeDecimals) {
    user.type("neuctmn", "100000000").press("TAB").sees("Číslo se do pole nevejde");
}

} // namespace
} // namespace tavelorn
