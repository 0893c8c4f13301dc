#pragma once

#include "platform/tables/cursor.h"

#include <QString>

namespace tavelorn {

class Database;
class TableStem;
class Unit;

/// The folder of the template database.
inline const QString templateFolder = "VZOR\\";

/// Creates, empty, the tables that SYSPRS names for a unit of the module and that the firm lacks. A table
/// that exists is never touched, and one that has no template is passed over.
void createUnitTables(Database& firm, const QString& module, const QString& number);
/// The same for every unit of the module.
void createUnitTables(Database& firm, const QString& module);
/// Creates, empty, the unit's table of the stem when the firm lacks it, as the template has it: a firm of an
/// older version may lack the tables that a setting adds to a window.
void createMissingTable(const Unit& unit, const TableStem& table);
/// The unit's table of the stem; where the firm lacks it, an empty one in memory as the template has it, so
/// that what reads a table that the first write makes finds no rows in it until then.
Cursor openOrEmpty(const Unit& unit, const TableStem& table, const QString& tag = {},
                   Direction direction = Direction::Ascending);

} // namespace tavelorn
