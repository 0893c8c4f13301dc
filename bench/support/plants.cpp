#include "support/plants.h"

#include "core/writes/write_context.h"
#include "handles/syjedn.h"
#include "platform/tables/definitions.h"
#include "platform/values/error.h"
#include "support/source_folder.h"

namespace tavelorn::bench {
namespace {

/// The set of `unit`'s that holds the tables of a home that a plant beside it can have of its own.
QString setOf(const Unit& unit, TableHome home) {
    if (home == TableHome::Documents || home == TableHome::Partners)
        return unit.sets().documents;
    if (home == TableHome::Stock)
        return unit.sets().stock;
    throw Error("A plant beside another has only tables of its own document and stock sets.");
}

/// Adds the unit, its set of each home numbered `number`, and makes each of the tables, named by stem and
/// home, empty as `unit` has it.
Unit addPlant(const Unit& unit, const QString& number,
              const std::vector<std::pair<QString, TableHome>>& tables) {
    Database& firm = unit.firm();
    Record row = unit.row();
    row.set(syjedn::jednno, number);
    for (const auto& [stem, home] : tables)
        row.set(home == TableHome::Stock ? syjedn::skno : syjedn::dono, number);
    std::vector<QString> own;
    for (const auto& [stem, home] : tables)
        own.push_back(stem + setOf(unit, home));
    WriteContext asItIs;
    asItIs.replica = true;
    firm.open(syjedn::table.inSet("00")).insert(row, asItIs);
    for (std::size_t n = 0; n < tables.size(); ++n)
        firm.create(firm.definition(own[n]).named(tables[n].first + number));
    return {firm, unit.module(), number};
}

} // namespace

Unit plantBeside(const Unit& unit, const QString& number, std::initializer_list<TableStem> stems) {
    std::vector<std::pair<QString, TableHome>> tables;
    for (const TableStem stem : stems)
        tables.emplace_back(stem.text(), stem.home());
    return addPlant(unit, number, tables);
}

Unit plantBeside(const Unit& unit, const QString& number, TableHome home) {
    return plantBeside(unit, number, {home});
}

Unit plantBeside(const Unit& unit, const QString& number, std::initializer_list<TableHome> homes) {
    std::vector<std::pair<QString, TableHome>> tables;
    const std::vector<TableTemplate> templates = readTableTemplates(sourceFolder() + "/data/tables");
    for (const TableHome home : homes) {
        const QString set = setOf(unit, home);
        for (const TableTemplate& table : templates)
            if (table.home == home && unit.firm().has(table.stem + set))
                tables.emplace_back(table.stem, home);
    }
    return addPlant(unit, number, tables);
}

} // namespace tavelorn::bench
