/*
 * Maps each field type to a column type, writes a value as a statement parameter and reads it back
 * from the text of a result. The three switches must agree on each type. Reading depends on the
 * ISO dates and hex bytea that Connection sets when it opens. The caller has to hand in a blank
 * value, since an empty text, a zero whole number, "f" or -infinity leaves it as it was.
 */
#include "platform/storage/postgres/columns.h"

#include "platform/storage/store_support.h"

namespace tavelorn::postgres {
namespace {

constexpr std::string_view emptyMoment = "-infinity";

} // namespace

const char* columnType(const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Text: return "text";
    case FieldType::Memo: return "bytea";
    case FieldType::Number: return "numeric";
    case FieldType::Integer: return "bigint";
    case FieldType::Logical: return "boolean";
    case FieldType::Date: return "date";
    case FieldType::DateTime: return "timestamp";
    }
    Q_UNREACHABLE();
}

void addField(Parameters& parameters, const FieldDefinition& field, const Value& value) {
    switch (field.type) {
    case FieldType::Text:
        // A text parameter reaches libpq as a C string, which would end at the first zero
        // character.
        if (value.text().contains(QChar(0)))
            throw StorageError(StorageError::Reason::Other,
                               QString("Pole %1 nemůže obsahovat znak s kódem 0.").arg(field.name));
        parameters.add(value.text());
        break;
    // Goes in binary format, so the bytes need no escaping and may include zero.
    case FieldType::Memo: parameters.addBytes(value.text().toUtf8()); break;
    case FieldType::Logical: parameters.add(QByteArray(value.logical() ? "t" : "f")); break;
    case FieldType::Date:
        parameters.add(value.date().isEmpty() ? QString(emptyMoment.data()) : isoText(value.date()));
        break;
    case FieldType::DateTime:
        parameters.add(value.dateTime().isEmpty() ? QString(emptyMoment.data()) : isoText(value.dateTime()));
        break;
    case FieldType::Integer: parameters.add(value.number().toInt64()); break;
    case FieldType::Number: parameters.add(value.number().toString()); break;
    }
}

bool readField(const Result& result, int row, int column, const FieldDefinition& field, Value& value) {
    const std::string_view text = result.bytes(row, column);
    switch (field.type) {
    case FieldType::Text:
        if (!text.empty())
            value = QString::fromUtf8(text);
        return true;
    case FieldType::Memo:
        // The hex form opens with the two characters \x, which alone mean an empty memo. A NULL
        // reads as empty text and fails the prefix test below.
        if (text.size() > 2)
            value = QString::fromUtf8(result.binary(row, column));
        return text.starts_with("\\x");
    case FieldType::Logical:
        if (text == "t")
            value = true;
        return text == "t" || text == "f";
    case FieldType::Date: return text == emptyMoment || readIsoDate(text, value);
    case FieldType::DateTime: return text == emptyMoment || readIsoDateTime(text, value);
    case FieldType::Integer:
        // integer() gives 0 for empty text too, so the return below tells a stored 0 from a NULL.
        if (const std::int64_t number = result.integer(row, column); number != 0)
            value = Value(static_cast<qint64>(number));
        return !text.empty();
    case FieldType::Number: return readDecimalText(text, value);
    }
    Q_UNREACHABLE();
}

} // namespace tavelorn::postgres
