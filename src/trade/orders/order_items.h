#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

// The item windows of orders. oppol01 is the full one of a received order; the others are changes of it.

/// Prices of what is not invoiced yet on "Cena", stock figures and levels on "Požadavky", fulfilment on
/// "Plnění", the rest on "Ostatní".
ItemLayout oppol01();
/// The issued order's: with the reference price under ZPRCENU, and delivery permitted on save (POVOLPOUPR).
ItemLayout ovpol01();
/// Quantities only, priced by the price engine, a zero price becoming 1.
ItemLayout oppols1();
ItemLayout ovpols1();
/// The issued order's without the reference price and the permission, with the distribution quantity on
/// "Cena".
ItemLayout ovpols2();
/// As ovpols2, priced per distribution unit: the quantity follows the distribution quantity only.
ItemLayout ovpols3();

/// The open quantity of an order item on no level (`mnbez`).
Decimal quantityOnNoLevel(const Record& item);

} // namespace tavelorn
