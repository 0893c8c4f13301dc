#pragma once

#include "rules/fifo/fifo_rows.h"

namespace tavelorn {

/// The two accounts between which a movement of stock is posted.
struct StockAccounts {
    QString stock;
    QString counter;
};

/// The day on which a delivery moves the stock.
Date movementDate(const Record& delivery);

/// Moves the goods: a receipt makes layers and an issue draws on them. The request's waiting rows are served
/// first.
void moveGoods(Books& books, const Record& delivery, const Record& request, Portions portions,
               const StockAccounts& accounts);

/// Undoes that: what was drawn goes back to its layers, and what is invoiced waits again.
void unmoveGoods(Books& books, const Record& delivery, Portions portions);

/// Takes goods of the delivery CISLODO back at the value at which they moved.
void correctGoods(Books& books, const Record& corrective, Portions portions);
/// Undoes the whole of a corrective delivery.
void uncorrectGoods(Books& books, const Record& corrective);

} // namespace tavelorn
