/*
 * Opens the table of types kept for a unit, ordered by type code. documentTypes tries
 * interventionTypes first and builds a table name itself only when that gives nothing.
 */
#include "documents/filling/intervention_types.h"

#include "handles/retypy.h"
#include "handles/sztypy.h"

namespace tavelorn {

std::optional<Cursor> interventionTypes(const Unit& unit) {
    if (unit.module() == u"SZ" && unit.has(sztypy::table))
        return unit.open(sztypy::table, "typ");
    if (unit.module() == u"RE" && unit.has(retypy::table))
        return unit.open(retypy::table, "typ");
    return std::nullopt;
}

std::optional<Cursor> documentTypes(const Unit& unit) {
    if (std::optional<Cursor> types = interventionTypes(unit))
        return types;
    // Module AB with number 01 gives ABTYPY01; a unit without a module gets none before the firm
    // is asked.
    const QString name = unit.module() + "TYPY" + unit.number();
    if (unit.module().isEmpty() || !unit.firm().has(name))
        return std::nullopt;
    return unit.firm().open(name, "TYP");
}

std::optional<Cursor> interventionTypes(Database& firm, const QString& module) {
    const std::optional<Unit> unit = Unit::find(firm, module, session().currentUnit(module));
    return unit ? interventionTypes(*unit) : std::nullopt;
}

} // namespace tavelorn
