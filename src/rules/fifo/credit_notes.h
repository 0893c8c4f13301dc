#pragma once

#include "platform/storage/rows.h"
#include "platform/tables/database.h"

#include <functional>

namespace tavelorn {

/// Whether a FIFO row has its value already: in a save, the rows stored so far; in a re-posting, the rows
/// that the run has priced.
using IsPriced = std::function<bool(const Record& row, RecordNumber number)>;

/// VRATDOBRCENU: what `quantity` of goods is worth that a credit note takes back into the delivery item
/// `receipt` from the item `corrected` of the FIFO rows of `set`. Goods come back at the average at which the
/// item's goods left, and the return that completes its quantity takes what is left of their value, so that
/// no heller stays behind. 0 while a row of the corrected item has no value yet, and when none of its goods
/// left.
Decimal VRATDOBRCENU(Database& firm, const QString& set, const QString& corrected, const QString& receipt,
                     Decimal quantity, const IsPriced& priced);

/// Whether any goods left under the item `corrected`: without them a credit note has no value to take its
/// goods back at.
bool goodsLeftUnder(Database& firm, const QString& set, const QString& corrected);

} // namespace tavelorn
