#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The intervention types of a unit of a service or claim module (its module code and "TYPY"), in the order
/// of their codes; none for a module that has no such table. The handles of `sztypy` read the rows of either.
std::optional<Cursor> interventionTypes(const Unit& unit);
/// The same of the session's current unit of the module.
std::optional<Cursor> interventionTypes(Database& firm, const QString& module);

} // namespace tavelorn
