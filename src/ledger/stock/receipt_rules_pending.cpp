#include "ledger/stock/price_rules.h"

#include "handles/skrohb.h"

// The rules of linked rows and of receipts that take the value of their document, until they are built: each
// leaves its row pending, so that the run ends with its warning rather than with a value it never worked out.

namespace tavelorn {

Pricing priceInvoiceIssue(StockRun&) {
    return Pricing::Waits;
}

Pricing pricePurchase(StockRun&) {
    return Pricing::Waits;
}

Decimal VRATNAKCENU(StockRun& run, const Record&) {
    return run.row()[skrohb::uccena];
}

Pricing priceCreditNoteReceipt(StockRun&) {
    return Pricing::Waits;
}

Decimal VRATDOBRCENU(StockRun&, const QString&, const QString&, Decimal) {
    return 0;
}

Pricing priceTransferReceipt(StockRun&) {
    return Pricing::Waits;
}

Pricing priceAssemblyProduct(StockRun&) {
    return Pricing::Waits;
}

Pricing priceProductionReceipt(StockRun&) {
    return Pricing::Waits;
}

void priceProductionItem(StockRun&, Counted) {}

} // namespace tavelorn
