/*
 * Builds a unit's tables from the definitions in the template database, where the "01" tables
 * serve as patterns for every unit number. Only the structure is taken over, under the unit's own
 * table name.
 */
#include "core/context/unit_tables.h"

#include "core/context/unit.h"

#include "handles/syjedn.h"
#include "handles/sysprs.h"
#include "platform/tables/database.h"
#include "platform/tables/transaction.h"

namespace tavelorn {

void createUnitTables(Database& firm, const QString& module, const QString& number) {
    Database& templates = Database::at(templateFolder);
    // One transaction covers all tables of the unit, and an error on the way leaves before the
    // commit.
    Transaction transaction(firm);
    for (const Record& table : firm.open(sysprs::table.inSet("00"), "modul").startingWith(module)) {
        const QString stem = table[sysprs::prefix] + table[sysprs::soubor];
        // A stem SKSTLO for unit "02" makes SKSTLO02 after the template SKSTLO01.
        if (!firm.has(stem + number) && templates.has(stem + "01"))
            firm.create(templates.definition(stem + "01").named(stem + number));
    }
    transaction.commit();
}

void createUnitTables(Database& firm, const QString& module) {
    for (const Record& unit : firm.open(syjedn::table.inSet("00"), "jednno").startingWith(module))
        createUnitTables(firm, module, unit[syjedn::jednno]);
}

void createMissingTable(const Unit& unit, const TableStem& table) {
    if (unit.has(table))
        return;
    unit.firm().create(
        Database::at(templateFolder).definition(table.inSet("01")).named(unit.tableName(table)));
}

Cursor openOrEmpty(const Unit& unit, const TableStem& table, const QString& tag, Direction direction) {
    if (unit.has(table))
        return unit.open(table, tag, direction);
    const TableDefinition shape = Database::at(templateFolder).definition(table.inSet("01"));
    // Rows written to this table do not reach the firm; a writer needs createMissingTable() first.
    return makeScratchTable(shape.fields, shape.tags).openAgain(tag, direction);
}

} // namespace tavelorn
