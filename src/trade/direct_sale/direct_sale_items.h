#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

// The item windows of the direct sale: those of the issued invoice, with what a purchase for cash needs.
// Who may enter goods on a purchase (NAKUPPOL), which type a new item takes (SKTYP, SKNAKTYP) and that a
// purchase may be entered by its totals.

ItemLayout pppol01();
/// Quantities only; a purchase is always a text item.
ItemLayout pppols1();
ItemLayout pppols2();
/// As pppols2, priced per distribution unit.
ItemLayout pppols3();
ItemLayout pppolt1();
/// As pppolt1, with the distribution quantity on "Ostatní".
ItemLayout pppolt2();

} // namespace tavelorn
