#pragma once

#include "rules/fifo/fifo_rows.h"

namespace tavelorn {

/// Issues of a transfer or an assembly that were priced again pass their new value on to what the document
/// received for them: the receiving half of a transfer, the products of an assembly or the components that a
/// dismantling gave, shared as the stock re-posting shares them. What drew on those receipts is drawn again,
/// and so on down the line. Answers the invoice items whose goods have changed their value.
///
/// With `keepsDrawn`, as when a delivered transfer is lowered, what its receipt gave on keeps the value that
/// it drew, and what is still open of the receipt takes the whole change, as far as it can: it is worth
/// nothing less than nothing, and nothing more than nothing once it is empty. Beyond that what drew on it is
/// drawn again.
QStringList carryOnFrom(Books& books, QStringList issues, bool keepsDrawn = false);

} // namespace tavelorn
