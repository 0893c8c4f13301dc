/*
 * Gives the maintenance tests one set of program modules to install and two table helpers, one
 * reading a field down a table as trimmed text, the other widening a table in place.
 */
#pragma once

#include "maintenance/module.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "ui/module.h"

namespace tavelorn {

inline const Modules maintenanceModules{registerRules, registerUi, registerMaintenance};

/// A field of every live row, in stored order.
inline QStringList column(Cursor table, const QString& field) {
    QStringList values;
    for (const Record& row : table.all())
        values << row.value(field).toDisplay().trimmed();
    return values;
}

// Appends to a copy of the definition, so existing fields keep their positions and nothing changes
// before alter.
inline void addFields(Database& database, const QString& table, const std::vector<FieldDefinition>& fields) {
    TableDefinition definition = database.definition(table);
    definition.fields.insert(definition.fields.end(), fields.begin(), fields.end());
    database.alter(definition);
}

} // namespace tavelorn
