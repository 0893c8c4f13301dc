/*
 * Several orders of one partner are gathered into a single new invoice, and the stored result is
 * read back. The fixture writes and permits the orders through the bookkeeper, then the user ticks
 * them in a list opened from the invoice's window. The list needs the partner typed first, which
 * the second test shows by leaving it out. Saving is what makes the invoice and the orders'
 * invoiced quantities readable from the store.
 */
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// Four permitted orders of ALFA in OP01, and a user at a new invoice of ALFA.
struct OrderInvoicing : testing::Test {
    OrderInvoicing() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.write("FP", {{"A1", 100, 50}, {"A2", 100, 50}});
        // The second order has two lines, so its number must come up twice among the invoiced
        // lines; the fourth stays unticked as the control.
        for (const std::vector<Line>& lines : {std::vector<Line>{{"A1", 2, 100}},
                                               {{"A2", 1, 100}, {"A1", 1, 80}},
                                               {{"A1", 3, 100}},
                                               {{"A2", 9, 100}}}) {
            orders.push_back(books.write("OP", lines));
            books.permit(orders.back());
        }
    }

    User& chooseOrders() {
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
        return user.click("preber").choose("z vybraných objednávek");
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    std::vector<DocumentNumber> orders;
    User user;
};

TEST_F(OrderInvoicing, ThreeTickedOrdersMakeOneInvoice) {
    chooseOrders();
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    ASSERT_EQ(user.rows("polozky").size(), 4u);
    // Ticked out of order, so that a source taken from the first tick would be orders[2] and fail
    // the check below.
    for (int row : {2, 0, 1})
        user.pickRow("polozky", row).click("vyber");
    user.click("Pokračovat");
    // 2 × 100 + 1 × 100 + 1 × 80 + 3 × 100 = 680, with 21 % VAT 822.80, rounded to whole crowns by a line
    // of 0.20.
    EXPECT_EQ(user.column("polozky", "Kód").size(), 5u);
    EXPECT_EQ(user.column("polozky", "Kód").back(), "ZAOKROUHLENI");
    EXPECT_EQ(user.text("doklcena"), "823,00");

    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    DocumentNumber invoice;
    for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
        invoice = header[sypohb::doklad];
    EXPECT_EQ(books.header(invoice)[sypohb::odoklad], orders[0]) << "the first in number order";
    QStringList fulfilled;
    for (const Record& line : books.lines(invoice)) {
        // The rounding line fulfils no order and is skipped; of the others only the order's
        // number, the first twelve characters, is compared.
        if (line[skuchb::kod] != u"ZAOKROUHLENI")
            fulfilled << QString(line[skuchb::cislopz]).left(12);
    }
    EXPECT_EQ(fulfilled,
              (QStringList{orders[0].text(), orders[1].text(), orders[1].text(), orders[2].text()}));
    // Both lines of this order ask for one piece, so a line taken whole reads 1.
    EXPECT_EQ(books.request(orders[1], 1)[skpzhb::mnozuc], 1_d);
    EXPECT_EQ(books.request(orders[3])[skpzhb::mnozuc], 0_d) << "not ticked";
}

TEST_F(OrderInvoicing, AnInvoiceWithoutPartnerIsRefused) {
    user.start([] { openNewDocument("FV", "01"); });
    user.click("preber").choose("z vybraných objednávek").sees("partner").click("OK");
    EXPECT_EQ(user.rows("polozky").size(), 0u);
    // Even without items the new invoice counts as unsaved, so closing it asks first.
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
