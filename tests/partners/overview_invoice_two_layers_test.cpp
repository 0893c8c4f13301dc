// An issued invoice printed from the customer overview whose one item took its quantity from two stock
// layers.

#include "handles/skrohb.h"
#include "overview_invoice_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct OverviewInvoiceTwoLayers : OverviewInvoiceFixture {};

// Worked by hand: QX9 is received 2 at 10 and then 3 at 12, QY8 4 at 20; the invoices keep stock prices, and
// an invoice to ALFA sells 5 of QX9 and 1 of QY8, which its delivery note issues. By FIFO the 5 come 2 from
// the first layer and 3 from the second, so the item has a row for each layer it drew: 2 worth 20 and 3
// worth 36. The print relates each item to those rows, one to many: QX9 is printed on two lines, once per
// layer, of 2 and 3 pieces at 100, and QY8 on one.
TEST_F(OverviewInvoiceTwoLayers, PrintsTheItemOncePerLayer) {
    ASSERT_NO_FATAL_FAILURE(twoLayersKeptByTheInvoices());
    const DocumentNumber invoice = books->write("FV", {{"QX9", 5, 100}, {"QY8", 1, 50}});
    ASSERT_FALSE(books->deliver(invoice).isEmpty());

    QStringList drawn;
    Cursor layers = books->unit("FV").open(skrohb::table, "cislouc");
    for (const Record& layer : layers.startingWith(DocumentNumber(invoice)))
        drawn << QString("%1 %2 %3")
                     .arg(layer[skrohb::kod].trimmed(), layer[skrohb::mnoz].toString(0),
                          layer[skrohb::skcena].toString(2));
    drawn.sort();
    ASSERT_EQ(drawn, QStringList({"QX9 2 20.00", "QX9 3 36.00", "QY8 1 20.00"}));

    QString text;
    ASSERT_NO_FATAL_FAILURE(printFromTheOverview(text));
    EXPECT_EQ(text.count("QX9"), 2) << text.toStdString();
    EXPECT_EQ(text.count("QY8"), 1) << text.toStdString();
    // Each line has its quantity and its share of the item's 500 and 105 of VAT; the totals are the items'.
    const QString lines = text.split('\n', Qt::SkipEmptyParts).join(' ');
    for (const char* line :
         {"QX9 2,00 ks 100,00 Kč 21 % 200,00 42,00 242,00", "QX9 3,00 ks 100,00 Kč 21 % 300,00 63,00 363,00",
          "QY8 1,00 ks 50,00 Kč 21 % 50,00 10,50 60,50", "Celkem k úhradě 665,50 Kč"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.toStdString();
}

} // namespace
} // namespace tavelorn
