#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// A permitted order of ALFA whose unit lets the user choose where it is invoiced.
struct InvoicingSeriesChoice : testing::Test {
    InvoicingSeriesChoice() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 50}});
        order = books.write("OP", {{"A1", 2, 100}});
        books.permit(order);
        firm.set("FAKTJINE", true, {.module = "OP", .unit = "01"});
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

// Under FAKTJINE the user is offered the units of the invoicing module FV, and under FAKTPP also those of the
// direct sale PP, as module, unit and name. A chosen unit takes the invoice; closing the choice with Skončit
// invoices into the unit's usual FV01, not nowhere.
TEST_F(InvoicingSeriesChoice, TheUserPicksTheSeriesOrGetsTheUsualOne) {
    const struct {
        bool directSale;
        int picked; ///< the row chosen, or -1 for Skončit
        QStringList offered;
        QString opened;
    } cases[] = {
        {false, -1, {"FV|01|Faktury vydané"}, "(FV01)"},
        {true, 1, {"FV|01|Faktury vydané", "PP|01|Přímý prodej"}, "Přímý prodej : Nový doklad  (PP01)"},
        {true, -1, {"FV|01|Faktury vydané", "PP|01|Přímý prodej"}, "(FV01)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        firm.set("FAKTPP", c.directSale, {.module = "OP", .unit = "01"});
        user.start([this] { openDocument(order); }).click("Akce").choose("Faktura");
        ASSERT_EQ(user.title(), "Výběr typu fakturace");
        QStringList offered;
        for (const QStringList& row : user.rows("seznam"))
            offered << row.join("|");
        EXPECT_EQ(offered, c.offered);
        if (c.picked >= 0)
            user.pickRow("seznam", c.picked).click("Vybrat");
        else
            user.click("Skončit");
        EXPECT_TRUE(user.windows().last().endsWith(c.opened)) << user.windows().last().toStdString();
        EXPECT_FALSE(QString(books.header(order)[sypohb::ajmeno]).trimmed().isEmpty())
            << "the order is locked";
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        user.closeWindow();
    }
}

// Another login deletes the order while the user chooses the series: no invoice opens and nothing is locked.
TEST_F(InvoicingSeriesChoice, AnOrderDeletedWhileTheSeriesIsChosenIsNotInvoiced) {
    user.start([this] { openDocument(order); }).click("Akce").choose("Faktura");
    ASSERT_EQ(user.title(), "Výběr typu fakturace");
    const QStringList before = user.windows();
    Cursor headers = openHeaders(books.unit("OP"));
    ASSERT_TRUE(headers.seek(order));
    headers.update({{sypohb::doklad, DocumentNumber(order.text().toLower())}});
    user.pickRow("seznam", 0).click("Vybrat");
    EXPECT_EQ(user.windows(), before.mid(0, before.size() - 1));
}

} // namespace
} // namespace tavelorn
