#pragma once

#include "platform/tables/engine/area_list.h"

// Row functions and commands name a work area by its alias or its number. One that is left out, empty or 0
// means the selected one.

namespace tavelorn {

/// Null when it is not open.
const AreaList::Area* findArea(const Value& area);
/// A handle of that area's own cursor; nothing when no table is selected. Throws Error for an alias that is
/// not open.
std::optional<Cursor> findCursor(const Value& area);
/// Also throws when no table is selected.
Cursor getCursor(const Value& area);

} // namespace tavelorn
