#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Whether the serial numbers of the imported items may be stored with them: false when an item that issues
/// serial-numbered goods asks of one of its numbers more than the open receipt layers of its location still
/// hold. Then the save issues from any layer instead. `key` is the field that ties serial rows to items.
bool KONTRVYDAVANESN(const Unit& unit, Cursor& items, Cursor& serials, const QString& key);

} // namespace tavelorn
