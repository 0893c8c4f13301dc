/*
 * Builds the in-memory rows behind a page's grid and resets or reads them by field name.
 */
#include "wire/statements/page_rows.h"

#include "platform/tables/database.h"

namespace tavelorn {

FieldDefinition startingAs(const QString& name, const QString& type, const QString& start) {
    FieldDefinition field = FieldDefinition::parse(name, type);
    field.defaultFormula = start;
    return field;
}

Cursor makePageRows(std::vector<FieldDefinition> fields, int count) {
    Cursor rows = makeScratchTable(std::move(fields));
    // Inserting no values lets the defaults fill each row, the same state emptyRow() restores.
    for (int row = 0; row < count; ++row)
        rows.insert(Changes{});
    rows.top();
    return rows;
}

void emptyRow(Cursor& rows) {
    // Overwrites the row in place, so its record number and the row count stay.
    rows.update(rows.newRecord());
}

Decimal numberIn(const Record& row, const QString& name) {
    return row.value(name).as<Decimal>();
}

QString textIn(const Record& row, const QString& name) {
    return row.value(name).text();
}

} // namespace tavelorn
