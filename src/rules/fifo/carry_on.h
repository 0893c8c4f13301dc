#pragma once

#include "rules/fifo/fifo_rows.h"

namespace tavelorn {

/// Issues of a transfer or an assembly that were priced again pass their new value on to what the document
/// received for them: the receiving half of a transfer, the products of an assembly or the components that a
/// dismantling gave, shared as the stock re-posting shares them. What drew on those receipts is drawn again,
/// and so on down the line, as the re-posting draws them; so too when a delivered transfer is lowered after
/// its receipt was drawn on. Answers the invoice items whose goods have changed their value.
QStringList carryOnFrom(Books& books, QStringList issues);

} // namespace tavelorn
