#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

// The item windows of a transfer, one layout and its changes. A row leaves the source location; the stock
// figures are those of that location.

/// The location, the code, the quantity, the stock figures and levels, the cost centre and project, and the
/// distribution quantity and unit.
ItemLayout sppols2();
/// Without the distribution quantity and unit.
ItemLayout sppol01();
/// With the numbers of the purchase contract and of the order.
ItemLayout sppold2();
/// With the unit price and the price type.
ItemLayout sppolt1();

} // namespace tavelorn
