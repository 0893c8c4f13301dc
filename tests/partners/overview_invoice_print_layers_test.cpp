// An issued invoice printed from the customer overview, whose items were drawn from more than one stock
// layer.

#include "handles/skrohb.h"
#include "overview_invoice_fixture.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct OverviewInvoicePrintLayers : OverviewInvoiceFixture {};

// Worked by hand: QX9 is received 2 at 10 and then 3 at 12, QY8 once 4 at 20. The invoices are switched to
// keeping stock prices, so their items carry layer rows, and an invoice to ALFA sells 5 of QX9 and 1 of QY8;
// its issue writes one layer row per item (QX9's 5 in one row). The print from the overview's "Faktury" page
// relates each item to its layer rows, one item to many, so it prints one line per item and layer row: QX9
// once and QY8 once, none lost and none doubled by the relation.
TEST_F(OverviewInvoicePrintLayers, PrintsOneLinePerItemAndLayer) {
    ASSERT_NO_FATAL_FAILURE(twoLayersKeptByTheInvoices());
    books->write("FV", {{"QX9", 5, 100}, {"QY8", 1, 50}});
    int layersOfQx9 = 0;
    for (const Record& layer : books->unit("FV").open(skrohb::table).all())
        if (layer[skrohb::kod].trimmed() == "QX9" && !layer[skrohb::cislouc].trimmed().isEmpty())
            layersOfQx9 += layer[skrohb::cislouc].startsWith("FV") ? 1 : 0;
    ASSERT_EQ(layersOfQx9, 1) << "the issue of 5 is one layer row of the invoice";

    QString text;
    ASSERT_NO_FATAL_FAILURE(printFromTheOverview(text));
    EXPECT_EQ(text.count("QX9"), 1) << text.toStdString();
    EXPECT_EQ(text.count("QY8"), 1) << text.toStdString();
}

} // namespace
} // namespace tavelorn
