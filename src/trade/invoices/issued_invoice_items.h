#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

// The item windows of the issued invoice. fvpol01 is the full one; the others are changes of it.

/// Prices on "Cena", stock figures and margin on "Sklad", the rest on "Ostatní".
ItemLayout fvpol01();
/// Quantities only.
ItemLayout fvpols1();
/// Prices and distribution quantity on "Cena".
ItemLayout fvpols2();
/// As fvpols2, priced per distribution unit.
ItemLayout fvpols3();
/// The price type on "Cena", the discount on "Ostatní".
ItemLayout fvpolt1();
/// As fvpolt1, with the distribution quantity on "Ostatní".
ItemLayout fvpolt2();

} // namespace tavelorn
