#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Before a sales document is saved: when its volume earns another discount than it has, asks the user, and
/// on a yes gives that discount to the header and to the lines in the working copy, whose cursor is not
/// moved.
///
/// Answers whether it did. The caller then sums the document again and renews its rounding line.
bool KONTRDOKLSLEV(const Unit& unit, Record& header, const Cursor& items);

} // namespace tavelorn
