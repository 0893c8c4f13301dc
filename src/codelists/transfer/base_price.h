#pragma once

#include "platform/tables/cursor.h"

#include <optional>

namespace tavelorn {

/// A price list (SKCSCI, VKCSCI) in descending order of its key, without cancelled rows, as the imports of
/// prices read it.
Cursor openPricesDescending(TableStem table);

/// The row whose other prices a new price row of the item in that currency starts from, on that day: the
/// row of exactly that day in the base unit, else the latest one before it (for the home currency), else the
/// latest in the base unit; an item with no row in that currency takes its greatest row in the other
/// spelling of the home currency (blank or its code), and has none for a foreign one.
std::optional<Record> basePriceRow(Cursor& prices, const QString& code, const QString& currency, Date day);

/// A copy of a price row as a new row: without its number, its marks and who made it.
Record asNewPriceRow(const Cursor& prices, const Record& model);

} // namespace tavelorn
