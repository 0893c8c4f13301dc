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

/// With the purchase contract and the order on every item, carried over from the order's last item, and the
/// prices on "Ostatní".
ItemLayout oppold2();
/// With a choice among the item's list prices on "Cena"; T1 keeps the distribution quantity there, T2 on
/// "Ostatní".
ItemLayout oppolt1();
ItemLayout oppolt2();
/// With the distribution quantity on "Cena" and beside it, under ZOBRLSTAV, what is available.
ItemLayout oppols2();
/// As oppols2, showing what is available always.
ItemLayout oppols5();
/// As oppols2, priced per distribution unit.
ItemLayout oppols3();
/// The six texts of a debt row.
ItemLayout oppolp1();

/// `opdistjedn`: a unit of measure of those offered for goods, taken as it is.
Control& unitsOfGoodsBox(const QString& field);

/// The open quantity of an order item on no level (`mnbez`).
Decimal quantityOnNoLevel(const Record& item);

} // namespace tavelorn
