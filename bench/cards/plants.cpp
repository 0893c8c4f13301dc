/*
 * Copies a unit's row under another number, inserts the copy among the units of set 00, then
 * creates each stem's table under the new unit's name from the first unit's definition.
 */
#include "plants.h"

#include "core/writes/write_context.h"
#include "handles/syjedn.h"
#include "platform/values/error.h"

namespace tavelorn::bench {

Unit plantBeside(const Unit& unit, const QString& number, std::initializer_list<TableStem> stems) {
    Database& firm = unit.firm();
    Record row = unit.row();
    row.set(syjedn::jednno, number);
    // A set that no stem belongs to keeps the number of `unit`'s row; a stem of another home
    // throws before anything is written.
    for (const TableStem stem : stems) {
        if (stem.home() == TableHome::Documents)
            row.set(syjedn::dono, number);
        else if (stem.home() == TableHome::Stock)
            row.set(syjedn::skno, number);
        else
            throw Error("A plant beside another has only tables of its own documents and stock sets.");
    }
    WriteContext asItIs;
    asItIs.replica = true;
    firm.open(syjedn::table.inSet("00")).insert(row, asItIs);
    const Unit plant(firm, unit.module(), number);
    for (const TableStem stem : stems)
        firm.create(firm.definition(unit.tableName(stem)).named(plant.tableName(stem)));
    return plant;
}

} // namespace tavelorn::bench
