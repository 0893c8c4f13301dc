#include "plants.h"

#include "core/writes/write_context.h"
#include "handles/syjedn.h"

namespace tavelorn::bench {

Unit plantBeside(const Unit& unit, const QString& number, std::initializer_list<TableStem> stems) {
    Database& firm = unit.firm();
    Record row = unit.row();
    row.set(syjedn::jednno, number).set(syjedn::dono, number).set(syjedn::skno, number);
    WriteContext asItIs;
    asItIs.replica = true;
    firm.open(syjedn::table.inSet("00")).insert(row, asItIs);
    const Unit plant(firm, unit.module(), number);
    for (const TableStem stem : stems)
        firm.create(firm.definition(unit.tableName(stem)).named(plant.tableName(stem)));
    return plant;
}

} // namespace tavelorn::bench
