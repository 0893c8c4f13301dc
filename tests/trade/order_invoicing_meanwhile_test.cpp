#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// Three permitted orders of ALFA in OP01, and a user choosing among them at a new invoice of ALFA.
struct OrderInvoicingMeanwhile : testing::Test {
    OrderInvoicingMeanwhile() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 50}});
        for (const Decimal mnoz : {2_d, 1_d, 3_d}) {
            orders.push_back(books.write("OP", {{"A1", mnoz, 100}}));
            books.permit(orders.back());
        }
    }

    User& chooseOrders() {
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        return user.click("preber").choose("z vybraných objednávek");
    }

    DocumentNumber lastInvoice() {
        DocumentNumber invoice;
        for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
            invoice = header[sypohb::doklad];
        return invoice;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    std::vector<DocumentNumber> orders;
    User user;
};

// An order of ALFA's code under another partner unit belongs to another partner and is not offered.
TEST_F(OrderInvoicingMeanwhile, AnOrderOfTheSameCodeInAnotherPartnerUnitIsNotOffered) {
    books.write("OP", {{"A1", 1, 100}}, {.fields = {{sypohb::prno, "02"}}});
    chooseOrders();
    EXPECT_EQ(user.rows("polozky").size(), 3u);
    user.click("Pokračovat");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// While the list stands, another login invoices the first order in full and cancels the lines of the second.
// Ticking all three takes only the third: 3 × 100, 363.00 with VAT, a whole sum needing no rounding. The
// first ticked order is still the invoice's source, though it gave nothing.
TEST_F(OrderInvoicingMeanwhile, OrdersInvoicedOrCancelledMeanwhileGiveNothing) {
    chooseOrders();
    ASSERT_EQ(user.rows("polozky").size(), 3u);
    books.invoice(orders[0]);
    ASSERT_TRUE(books.cancel(orders[1]));
    for (int row : {0, 1, 2})
        user.pickRow("polozky", row).click("vyber");
    user.click("Pokračovat");
    EXPECT_EQ(user.text("doklcena"), "363,00");

    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber invoice = lastInvoice();
    EXPECT_EQ(books.header(invoice)[sypohb::odoklad], orders[0]);
    QStringList taken;
    for (const Record& line : books.lines(invoice)) {
        if (line[skuchb::kod] != u"ZAOKROUHLENI")
            taken << QString(line[skuchb::cislopz]).left(12) + " " + line[skuchb::mnoz].toString();
    }
    EXPECT_EQ(taken, QStringList{orders[2].text() + " 3"});
}

// An order of one A1 at 99.99: 20.9979 of VAT makes 21.00, 120.99 in all. An invoice of a unit that rounds its
// totals shows 121,00 after the rounding line; one that does not shows the plain sum 120,99.
TEST_F(OrderInvoicingMeanwhile, TheTotalIsRoundedOnlyWhereTheInvoiceIsRounded) {
    const DocumentNumber odd = books.write("OP", {{"A1", 1, 99.99_d}});
    books.permit(odd);
    for (const bool rounded : {true, false}) {
        SCOPED_TRACE(rounded);
        books.changeUnit("FV", {{syjedn::zaokrdokl, rounded}});
        chooseOrders();
        ASSERT_EQ(user.rows("polozky").size(), 4u);
        user.pickRow("polozky", 3).click("vyber").click("Pokračovat");
        EXPECT_EQ(user.text("doklcena"), rounded ? "121,00" : "120,99");
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

} // namespace
} // namespace tavelorn
