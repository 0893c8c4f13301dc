#pragma once

#include "rules/fifo/fifo_rows.h"

namespace tavelorn {

/// The values of portions that are received for a request without an invoice: what a transfer's twin or an
/// assembly's components drew, or else the request's own price. The request already counts them as delivered.
std::vector<Decimal> valuesOfReceipt(Books& books, const Record& request, const Portions& portions);

/// Spreads the value of a receiving item over its FIFO rows. A layer that was drawn on takes its share too,
/// and what drew on it is priced again (redrawReceipt), with the credit notes of the goods that it sold.
void revalueItem(Books& books, const Record& item);
void revalueItem(Books& books, const QString& key);

/// Once the save is done, the credit notes of the sold items take back their goods at their new value.
void revalueCreditsLater(Books& books, QStringList sold);

/// The rows of a request that stand for goods really moved: delivered, and not corrected.
FifoRows movedRowsOf(Books& books, const KeyPiece& request);

} // namespace tavelorn
