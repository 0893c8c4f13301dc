#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/decimal.h"
#include "platform/values/structure.h"

#include <vector>

namespace tavelorn {

// The rows of a page's grid, kept in memory for as long as the window lives. A row starts, and is emptied
// again after a save, as its fields' defaults make it.

/// A field of the rows that a new or emptied row fills with the value of `start`, a formula such as "2" or
/// "\"V\"".
FieldDefinition startingAs(const QString& name, const QString& type, const QString& start);
/// So many rows of the fields, each as a new row starts; the cursor stands on the first.
Cursor makePageRows(std::vector<FieldDefinition> fields, int count);
/// Sets the current row back to how a new row starts.
void emptyRow(Cursor& rows);

/// A number or a text of a row, by the name of its field.
Decimal numberIn(const Record& row, const QString& name);
QString textIn(const Record& row, const QString& name);

} // namespace tavelorn
