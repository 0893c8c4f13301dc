#pragma once

#include "rules/fifo/fifo_rows.h"

namespace tavelorn {

/// Puts the item on its request's delivered rows that have no invoice yet, oldest first. The rest waits for
/// its delivery.
void invoiceGoods(Books& books, const Record& item, Portions portions);

/// Takes the item off the goods: its waiting rows go first, then delivered ones lose their invoice.
void uninvoiceGoods(Books& books, const Record& item, Portions portions);

/// Lets the request's waiting rows take goods that are delivered and have no invoice.
void matchWaitingRows(Books& books, const QString& request);

/// The changes that turn an invoiced, delivered row into one that waits for its delivery.
Changes waitingAgain(const Record& row);

} // namespace tavelorn
