#pragma once

#include "platform/files/dbf_tables.h"
#include "platform/values/record.h"

namespace tavelorn {

// Rows of a firm table carried in a DBF table file, for another installation of the same tables.

/// The field of the file that carries a field of a table: numbers with their width and decimals, dates
/// without their time, texts up to the 254 characters that the format holds.
DbfField dbfField(const FieldDefinition& field);

/// The row's values of the fields, in their order, as the file carries them.
std::vector<Value> dbfValues(const Record& row, const std::vector<FieldDefinition>& fields);

/// Sets every field of the row that the file has a column for from the file's row `index`.
void takeDbfRow(Record& row, const DbfTable& table, std::size_t index);

} // namespace tavelorn
