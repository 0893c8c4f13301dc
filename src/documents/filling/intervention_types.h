#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The intervention types of a unit of a service or claim module (its module code and "TYPY"), in the order
/// of their codes; none for a module that has no such table. The handles of `sztypy` read the rows of either.
std::optional<Cursor> interventionTypes(const Unit& unit);
/// The same of the session's current unit of the module.
std::optional<Cursor> interventionTypes(Database& firm, const QString& module);
/// The types that a document window of a unit offers: the intervention types of a service or claim unit,
/// else the table of its module, "TYPY" and its number where the firm keeps one (an order kept as a service
/// case), in the order of their codes. Its rows have the fields of `sztypy`.
std::optional<Cursor> documentTypes(const Unit& unit);

} // namespace tavelorn
