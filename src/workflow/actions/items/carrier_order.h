#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// STITOV01: asks whether the document goes to the carrier in a new order of unit OV01, which it fills and
/// shows for the user to save, or joins the open OV01 order of the same device and delivery terms, whose
/// window it opens with the document's items added or brought up to date.
bool STITOV01(const Unit& unit, const Record& source);

} // namespace tavelorn
