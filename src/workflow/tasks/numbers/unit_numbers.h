#pragma once

#include "platform/values/value.h"

namespace tavelorn {

// The functions that a unit names in VYRNOFCE, which give a new document of the unit its project, variable
// symbol or serial number. They read the document of the active window.

/// `PROJZIDOPK`: "1234/14 K" from the last four digits of the serial and the year of issue; it describes the
/// project in `_projpopis` when the caller lends one. Empty without an active document.
QString PROJZIDOPK();
/// `VSZCDOKL`: the visible number being inserted (`cislodokl`) as text; empty for none or 0.
QString VSZCDOKL();
/// `VCZPROJ`: the active document's serial number becomes its project; true, or empty without one.
Value VCZPROJ();
/// `VCZPOLOZKY`: the serial number of the product's item (its code the header's KODSEST, or chosen by the
/// user) becomes the document's; false when there is none.
bool VCZPOLOZKY();

} // namespace tavelorn
