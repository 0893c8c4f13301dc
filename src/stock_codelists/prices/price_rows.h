#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Among rows of prices or discounts that come newest first, goes to the one in force at the working date in
/// the home currency and the base unit (discount rows have neither), else to the newest of those.
void goToRowInForce(Cursor& rows);

/// The currency that an item's prices are kept in: that of the accounting unit of the item's stock set.
QString currencyOfPrices(const Unit& unit);

} // namespace tavelorn
