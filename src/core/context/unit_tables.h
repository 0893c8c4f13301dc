#pragma once

#include <QString>

namespace tavelorn {

class Database;

/// The folder of the template database.
inline const QString templateFolder = "VZOR\\";

/// Creates, empty, the tables that SYSPRS names for a unit of the module and that the firm lacks. A table that
/// exists is never touched, and one that has no template is passed over.
void createUnitTables(Database& firm, const QString& module, const QString& number);
/// The same for every unit of the module.
void createUnitTables(Database& firm, const QString& module);

} // namespace tavelorn
