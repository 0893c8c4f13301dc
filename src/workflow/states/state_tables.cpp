/*
 * Names and opens the tables of states and routes in the unit's firm.
 */
#include "workflow/states/state_tables.h"

namespace tavelorn {

QString routeTableName(const Unit& unit) {
    return unit.module() + "RIPR" + unit.number();
}

Cursor openStates(const Unit& unit, const QString& tag) {
    return unit.firm().open(stateTableName(unit), tag);
}

std::optional<Cursor> openRoutes(const Unit& unit, const QString& tag) {
    const QString name = routeTableName(unit);
    // A unit may have no routes, so the table is looked for first.
    if (!unit.firm().has(name))
        return std::nullopt;
    return unit.firm().open(name, tag);
}

} // namespace tavelorn
