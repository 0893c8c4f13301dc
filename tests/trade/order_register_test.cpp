// The register of orders: an order's reservations and its invoice, reached from the menu's module.

#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "order_register_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;

struct OrderRegister : OrderRegisterFixture {};

// One pass from the register to the reservation window, back, and on to a new invoice. Each step
// is checked in the books as well as on the screen.
TEST_F(OrderRegister, AnOrderIsReservedAndInvoicedFromTheRegister) {
    user.start([] { GENMODUL("OP"); });
    EXPECT_THAT(user.headers("doklady"), Contains("Číslo")) << "the orders list has its columns";
    EXPECT_THAT(user.column("pozadavky", "Kód"), ElementsAre("A1"));
    user.click("Rezervace");
    ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    user.click("Povolit").click("Uložit");
    // "Povolit" permits the whole line of four, and the stock state of A1 rises by the same four.
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], 4_d);
    EXPECT_EQ(books.state("A1")[skstlo::povvyd], 4_d);
    EXPECT_THAT(user.column("pozadavky", "Kód"), ElementsAre("A1")) << "back in the register";

    user.click("Fakturace");
    EXPECT_TRUE(user.title().contains("Nový doklad"));
    // While the invoice is being written, the order's header carries the lock sign of this
    // session.
    EXPECT_EQ(books.header(order)[sypohb::ajmeno].trimmed(), session().gaktzamek.trimmed())
        << "the order waits for its invoice";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(OrderRegister, TheAmountOfAnOrderIsWhatIsLeftToInvoiceAndSaysSo) {
    user.start([] { GENMODUL("OP"); });
    EXPECT_THAT(user.column("doklady", "Zbývá fakturovat"), ElementsAre("968,00")) << "4 × 200 and 21 % VAT";
    EXPECT_THAT(user.clippedHeaders("doklady"), testing::Not(Contains("Zbývá fakturovat")));
    user.closeWindow();

    // The invoice takes all that was left. The register is closed before it and started anew after
    // it, so the amount shown is read from the changed order.
    books.invoice(order);
    user.start([] { GENMODUL("OP"); });
    EXPECT_THAT(user.column("doklady", "Zbývá fakturovat"), ElementsAre("0,00"));
    user.closeWindow();
}

// REZE and BLKFAKTUR each switch off a button, while IKONEC opens the register with the box of
// uninvoiced orders already ticked.
TEST_F(OrderRegister, TheRightsDecideWhatTheButtonsOffer) {
    firm.set("REZE", false, {.module = "OP"});
    firm.set("BLKFAKTUR", true, {.module = "OP"});
    firm.set("IKONEC", true, {.module = "OP"});
    user.start([] { GENMODUL("OP"); });
    EXPECT_FALSE(user.isEnabled("rezervace"));
    EXPECT_FALSE(user.isEnabled("fakturace"));
    EXPECT_TRUE(user.isChecked("nevyfakturovane"));
    EXPECT_EQ(user.rows("doklady").size(), 1u) << "an order of 800 is not invoiced";
}

// The chosen items alone become invoiced: of the order's two lines, A1 is taken whole and A2 stays
// at 0.
TEST_F(OrderRegister, UnderZobrfpolTheUserChoosesWhichItemsOfTheOrderTheInvoiceTakes) {
    books.addItem("A2");
    books.write("FP", {{"A2", 10, 50}});
    const DocumentNumber two = books.write("OP", {{"A1", 2, 200}, {"A2", 1, 100}});
    books.permit(two);
    books.deliver(two);
    books.changeUnit("FV", {{syjedn::bezdod, false}});
    firm.set("ZOBRFPOL", true, {.module = "FV"});

    // Row 1 is the order written here, as the fixture's own stands in row 0.
    user.start([] { GENMODUL("OP"); }).pickRow("doklady", 1).click("Fakturace");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList({"A1", "A2"})) << "the order's items, for choice";
    // The items come up already chosen, so "vyber" on the row of A2 takes it out and "Pokračovat"
    // goes on with A1 alone.
    user.pickRow("polozky", 1).click("vyber").click("Pokračovat");
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList({"A1"}));
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    EXPECT_EQ(books.request(two, 0)[skpzhb::mnozuc], 2_d);
    EXPECT_EQ(books.request(two, 1)[skpzhb::mnozuc], 0_d);
    EXPECT_TRUE(books.header(two)[sypohb::ajmeno].trimmed().isEmpty()) << "the invoice released the order";
}

// The first invoice is left open in its window while a second is tried in the same series from the
// other order. The refusal must leave that other order without a lock, or it would stay blocked
// with no invoice to release it.
TEST_F(OrderRegister, UnderFaktjineTheUserPicksTheSeriesAndASeriesBeingWrittenIsRefused) {
    firm.set("FAKTJINE", true, {.module = "OP"});
    firm.set("FAKTPP", true, {.module = "OP"});
    const DocumentNumber second = books.write("OP", {{"A1", 1, 200}});
    user.start([] { GENMODUL("OP"); });
    const QString registerTitle = user.title();

    user.click("Fakturace"); // on the last order, where the register starts
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    QStringList offered;
    // Module and series are joined, so a row of FV and 01 reads FV01.
    for (const QStringList& row : user.rows("seznam"))
        offered << row.value(0) + row.value(1);
    EXPECT_EQ(offered, QStringList({"FV01", "PP01"})) << "FAKTPP offers direct sale too";
    user.click("Vybrat");
    EXPECT_TRUE(user.title().contains("Nový doklad"));

    EXPECT_FALSE(books.header(second)[sypohb::ajmeno].trimmed().isEmpty())
        << "the order waits for its invoice";

    // "Vybrat" without picking a row takes the first one, FV01, the series that the open invoice
    // is in.
    user.switchTo(registerTitle).pickRow("doklady", 0).click("Fakturace").click("Vybrat");
    user.sees("Akci nelze provést").click("OK");
    EXPECT_TRUE(books.header(order)[sypohb::ajmeno].trimmed().isEmpty()) << "the other order is not locked";
    EXPECT_EQ(user.title(), registerTitle);
}

TEST_F(OrderRegister, TheUninvoicedBoxFiltersAtOnceAndAReservationWindowIsOpenedOnce) {
    const DocumentNumber cancelled = books.write("OP", {{"A1", 1, 200}});
    // Cancelling its only line brings the amount left on this order to 0, and that is what the
    // filter goes by.
    ASSERT_TRUE(books.cancel(cancelled, 0));
    ASSERT_EQ(books.header(cancelled)[sypohb::devcastka], 0_d);
    firm.set("IKONEC", true, {.module = "OP"});
    user.start([] { GENMODUL("OP"); });
    const QString registerTitle = user.title();
    EXPECT_EQ(user.rows("doklady").size(), 1u) << "the order of nothing left is out";
    user.check("nevyfakturovane", false);
    EXPECT_EQ(user.rows("doklady").size(), 2u);

    user.pickRow("doklady", 0).click("Rezervace");
    ASSERT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    // Asking again for the same order brings forward the window that is already open; the count
    // below proves there is no second one behind it.
    user.switchTo(registerTitle).pickRow("doklady", 0).click("Rezervace");
    EXPECT_EQ(user.title(), "Změna úrovně rezervace dokladu " + order.text());
    EXPECT_EQ(user.windows().filter("Změna úrovně rezervace").size(), 1);
}

// Closing the choice of series does not call off the invoice: it goes on in the series of the
// unit.
TEST_F(OrderRegister, ASeriesNotChosenIsTheUnitsOwn) {
    firm.set("FAKTJINE", true, {.module = "OP"});
    user.start([] { GENMODUL("OP"); }).click("Fakturace");
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    user.closeWindow();
    EXPECT_TRUE(user.title().contains("Nový doklad"));
    // A new document has no number yet, so its window is named by the series and eight zeros.
    EXPECT_TRUE(Window::named("FV0100000000")) << "the invoice series of the unit";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
