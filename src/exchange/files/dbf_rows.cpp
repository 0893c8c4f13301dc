/*
 * Maps a table's field definitions to DBF columns and its rows to values in that same order; on
 * the way back it fills a record by column name, so the receiving table may order its fields
 * differently or lack some.
 */
#include "exchange/files/dbf_rows.h"

#include <algorithm>

namespace tavelorn {

DbfField dbfField(const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Number: return {field.name, 'N', field.width, field.decimals};
    // A width of 4 gives 13 characters; a width of 0 or less gives 10.
    case FieldType::Integer: return {field.name, 'N', std::max(field.width, 1) + 9, 0};
    case FieldType::Logical: return {field.name, 'L', 1, 0};
    case FieldType::Date: return {field.name, 'D', 8, 0};
    case FieldType::DateTime: return {field.name, 'D', 8, 0};
    default: return {field.name, 'C', std::clamp(field.width, 1, 254), 0};
    }
}

std::vector<Value> dbfValues(const Record& row, const std::vector<FieldDefinition>& fields) {
    std::vector<Value> values;
    for (const FieldDefinition& field : fields) {
        const Value& value = row.value(field.name);
        // Must agree with dbfField, which makes such a column a plain D.
        values.push_back(field.type == FieldType::DateTime ? Value(value.dateTime().date()) : value);
    }
    return values;
}

void takeDbfRow(Record& row, const DbfTable& table, std::size_t index) {
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        if (row.has(table.fields[i].name))
            row.setValue(table.fields[i].name, table.rows[index][i]);
    }
}

} // namespace tavelorn
