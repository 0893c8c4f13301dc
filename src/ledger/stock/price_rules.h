#pragma once

#include "ledger/stock/stock_run.h"

namespace tavelorn {

// The price rules of the stock re-posting. Each works on the row X on which the walk of the run stands,
// inside its transaction, and either prices X through the common writes of StockRun or leaves it pending for
// a later pass. The walk (stock_walk.cpp) chooses the rule by the row's links and the flags of its modules.

// Issues and corrections

/// The issue rule: X takes the value of the quantity it consumes from the layers of the receipt named in
/// ODKAZZB; a receipt row handed over by the correction rule becomes a layer of that value.
Pricing VYDEJZBOZI(StockRun& run);
/// The correction rule, for a row whose CISLOUC bears the correction mark and whose ODKAZZB names the
/// delivery it corrects: it takes the value of the corrected piece.
Pricing OPRAVENEZBOZI(StockRun& run);

// Rows linked to invoice, internal-document and credit-note items

/// An issue linked to an item: the issue rule, then UCCENA := SKCENA. The production item price follows for
/// an item of a production document; the walk calls it.
Pricing priceInvoiceIssue(StockRun& run);
/// A receipt linked to an item that corrects nothing: the purchase value of VRATNAKCENU.
Pricing pricePurchase(StockRun& run);
/// The purchase value of X from its item `item`; it may rewrite the item's SKCENA first.
Decimal VRATNAKCENU(StockRun& run, const Record& item);
/// A receipt linked to a credit-note item, which takes goods back at the value at which they left.
Pricing priceCreditNoteReceipt(StockRun& run);
/// The value of a credit-note receipt of `quantity` delivered under `delivery` against the corrected item
/// `corrected`, or 0 while that item is not finished.
Decimal VRATDOBRCENU(StockRun& run, const QString& corrected, const QString& delivery, Decimal quantity);

// Receipts that take the value of what their document consumed

/// The receiving half of a transfer takes the value of the issuing half.
Pricing priceTransferReceipt(StockRun& run);
/// The product of an assembly takes the value of its components.
Pricing priceAssemblyProduct(StockRun& run);
/// The receipts of a production document: the product, material taken back, and products held at "UZ".
Pricing priceProductionReceipt(StockRun& run);

/// Which rows of an item count positively in its production item price.
enum class Counted { Receipts, Issues };
/// The price of the production item that X belongs to, from the posted values of all its FIFO rows, once they
/// are all priced.
void priceProductionItem(StockRun& run, Counted counted);

} // namespace tavelorn
