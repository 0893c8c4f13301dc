#pragma once

#include "documents/framework/field_controls.h"
#include "documents/framework/item_layout.h"

namespace tavelorn {

// The item windows of the received invoice: changes of the issued invoice's fvpol01 for the purchase side of
// a line, where the total is typed without or with VAT, the line carries accompanying costs, and its price is
// set against the reference purchase price and the list selling price.

/// Prices on "Cena", stock figures and the selling price on "Sklad", costs and the rest on "Ostatní".
ItemLayout fppol01();
/// Quantities only.
ItemLayout fppols1();
/// As fppol01 with the distribution quantity on "Cena", no reference purchase price, selling price or SKP.
ItemLayout fppols2();
/// As fppols2, priced per distribution unit: the quantity is never typed.
ItemLayout fppols3();

/// `typceny`: whether the line total is typed without VAT or with it (`bezdph`).
Control& priceEntryMode(const QString& field);

} // namespace tavelorn
