#include "platform/storage/sqlite/columns.h"

#include "platform/storage/store_support.h"

namespace tavelorn::sqlite {
namespace {

constexpr int digitsOfInt64 = 18;

bool isIntegerColumn(const FieldDefinition& field) {
    return field.type == FieldType::Logical || field.type == FieldType::Integer ||
           (field.type == FieldType::Number && field.decimals == 0 && field.width <= digitsOfInt64);
}

} // namespace

const char* columnType(const FieldDefinition& field) {
    return isIntegerColumn(field) ? "INTEGER" : "TEXT";
}

void bindField(Run& run, const FieldDefinition& field, const Value& value) {
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: run.bind(value.text()); break;
    case FieldType::Logical: run.bind(value.logical()); break;
    case FieldType::Date: run.bind(isoText(value.date())); break;
    case FieldType::DateTime: run.bind(isoText(value.dateTime())); break;
    case FieldType::Number:
    case FieldType::Integer:
        if (isIntegerColumn(field))
            run.bind(value.number().toInt64());
        else
            run.bind(value.number().toString());
    }
}

bool readField(const Run& run, int column, const FieldDefinition& field, Value& value) {
    if (isIntegerColumn(field)) {
        if (const qint64 number = run.integer(column); number != 0)
            value = field.type == FieldType::Logical ? Value(true) : Value(number);
        return true;
    }
    const std::string_view text = run.bytes(column);
    if (text.empty())
        return true;
    switch (field.type) {
    case FieldType::Number: return readDecimalText(text, value);
    case FieldType::Date: return readIsoDate(text, value);
    case FieldType::DateTime: return readIsoDateTime(text, value);
    default: value = QString::fromUtf8(text); return true;
    }
}

} // namespace tavelorn::sqlite
