#pragma once

#include "core/context/unit.h"

#include <optional>

namespace tavelorn {

class Control;

/// The card of a stock item of the unit's stock set; nothing for an empty or unknown code.
std::optional<Record> stockItem(const Unit& unit, const QString& code);

/// How the list of stock items is shown for a code field.
struct StockItemList {
    QString caption;
    /// A condition over the cards; empty for all.
    QString filter;
    /// The location whose stock the list shows.
    QString location;
};

/// Opens the list of stock items of the unit for a code field, starting at what the field holds: the code
/// chosen there comes back into the field.
void showStockItems(const Unit& unit, Control& field, const StockItemList& list);

} // namespace tavelorn
