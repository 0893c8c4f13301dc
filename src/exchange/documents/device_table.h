#pragma once

#include "platform/tables/cursor.h"

#include <optional>

namespace tavelorn {

class Unit;

/// The code list of the devices that the unit's documents service, ordered by VCISLO: the table that the
/// rights CISLMODUL and CISLJEDN name (the unit's own module and number where they are blank), or when
/// reading and that table is missing, SZCISL01. Nothing when there is none.
std::optional<Cursor> deviceTable(const Unit& unit, bool orDefault);

} // namespace tavelorn
