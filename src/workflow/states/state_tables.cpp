#include "workflow/states/state_tables.h"

#include "core/context/unit_tables.h"
#include "handles/systhb.h"

namespace tavelorn {

QString routeTableName(const Unit& unit) {
    return unit.module() + "RIPR" + unit.number();
}

Cursor openStates(const Unit& unit, const QString& tag) {
    return unit.firm().open(stateTableName(unit), tag);
}

Cursor openHistory(const Unit& unit) {
    if (unit.has(systhb::table))
        return unit.open(systhb::table, "DOKLAD", Direction::Descending);
    const QString own = unit.module() + "STHB" + unit.number();
    if (!unit.firm().has(own))
        unit.firm().create(Database::at(templateFolder).definition(systhb::table.inSet("01")).named(own));
    return unit.firm().open(own, "DOKLAD", Direction::Descending);
}

std::optional<Cursor> openRoutes(const Unit& unit, const QString& tag) {
    const QString name = routeTableName(unit);
    if (!unit.firm().has(name))
        return std::nullopt;
    return unit.firm().open(name, tag);
}

} // namespace tavelorn
