/*
 * Writes rows of a table to a DBF file, with an FPT file beside it when there are memo fields, and
 * reads such a file back into records. For writing, dbfFieldOf() lays out each column and
 * fileValue() brings the values to that layout, so the two must agree on every field type. For
 * reading, definitionOf() turns the columns back into field definitions, on which the records are
 * built.
 */
#include "codelists/transfer/exchange_file.h"

#include "core/context/stock_code_width.h"
#include "handles/audit.h"
#include "handles/secret_fields.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/storage/table_shape.h"

namespace tavelorn {
namespace {

// Text is encoded in this code page and the file header carries the mark for it, so the two may
// only change together.
constexpr int exchangeCodePage = 852;
constexpr unsigned exchangeMark = 0x64;
constexpr Field<Date> datexp{"DATEXP"};

// exchangedFields() leaves these out; writeExchangeFile() does not, and writes such a field when
// its caller lists it.
const QStringList bookkeeping{"ZADAVAL", "DATZADA", "OPRAVIL", "DATOPRA", "AJMENO", "NRREC", "DATEXP"};

DbfField dbfFieldOf(const QString& table, const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Memo: return {field.name, 'M', 10, 0};
    case FieldType::Number: return {field.name, 'N', field.width, field.decimals};
    case FieldType::Integer: return {field.name, 'N', field.width, 0};
    case FieldType::Logical: return {field.name, 'L', 1, 0};
    case FieldType::Date: return {field.name, 'D', 8, 0};
    case FieldType::DateTime: return {field.name, 'C', 14, 0}; // the level has no such type: as TTOC(t, 1)
    default: return {field.name, 'C', exchangedWidth(table, field), 0};
    }
}

// A moment becomes the 14 characters its column holds: the date's eight digits, then for 9:05:07
// "090507". The zero padding keeps the width fixed. An empty moment becomes empty text.
Value fileValue(const FieldDefinition& field, const Value& value) {
    if (field.type == FieldType::DateTime) {
        const DateTime moment = value.dateTime();
        return moment.isEmpty() ? QString()
                                : moment.date().toKey() + QString("%1%2%3")
                                                              .arg(moment.hour(), 2, 10, QChar(u'0'))
                                                              .arg(moment.minute(), 2, 10, QChar(u'0'))
                                                              .arg(moment.second(), 2, 10, QChar(u'0'));
    }
    if (field.type == FieldType::Integer)
        return Decimal(value.as<int>());
    return value;
}

/// Whether the row has changed since its last exchange export.
bool changedSinceExport(const Record& row) {
    const Date exported = row[datexp];
    if (exported.isEmpty())
        return true;
    const Date changed = row[audit::datopra].date(), made = row[audit::datzada].date();
    // Only days are compared, so a change made on the day of the export counts as newer and is
    // sent again rather than missed. With an export on day 10, a change on day 10 gives true and
    // on day 9 false; a row never changed is judged by the day it was made.
    return changed.isEmpty() ? made >= exported : changed >= exported;
}

FieldDefinition definitionOf(const DbfField& field) {
    switch (field.type) {
    case 'N':
    case 'F':
        return FieldDefinition::parse(field.name, QString("N %1,%2").arg(field.width).arg(field.decimals));
    case 'D': return FieldDefinition::parse(field.name, "D");
    case 'L': return FieldDefinition::parse(field.name, "L");
    case 'M': return FieldDefinition::parse(field.name, "M");
    // Other column types are read as text of at least one character. A moment written by
    // dbfFieldOf() therefore returns as 14-character text, not as a DateTime.
    default: return FieldDefinition::parse(field.name, QString("C %1").arg(std::max(field.width, 1)));
    }
}

/// The FPT file beside a table file, in the letter case in which it was written.
QString memoPathOf(const QString& path) {
    // "a.dbf" gives "a.fpt" and "A.DBF" gives "A.FPT"; a mixed-case extension takes the capital
    // form.
    const QString base = path.left(path.size() - extensionOf(path).size());
    return base + (extensionOf(path) == extensionOf(path).toLower() ? "fpt" : "FPT");
}

} // namespace

std::vector<FieldDefinition> exchangedFields(const Cursor& table) {
    std::vector<FieldDefinition> fields;
    for (const FieldDefinition& field : table.newRecord().structure().fields()) {
        if (!bookkeeping.contains(field.name) && !isSecretField(table.tableName(), field.name))
            fields.push_back(field);
    }
    return fields;
}

void writeExchangeFile(const QString& path, Cursor& rows, std::vector<FieldDefinition> fields,
                       bool onlyChanged) {
    // The caller chooses the fields, so secret ones are dropped here again, whatever list comes
    // in.
    std::erase_if(fields,
                  [&](const FieldDefinition& field) { return isSecretField(rows.tableName(), field.name); });
    DbfTable file;
    bool memos = false;
    for (const FieldDefinition& field : fields) {
        file.fields.push_back(dbfFieldOf(rows.shape()->name(), field));
        memos = memos || field.type == FieldType::Memo;
    }
    for (const Record& row : rows.all()) {
        // A table without DATEXP has nothing to compare with, so its rows are all written even
        // with onlyChanged.
        if (onlyChanged && row.has(datexp) && !changedSinceExport(row))
            continue;
        std::vector<Value> values;
        for (const FieldDefinition& field : fields) {
            // The check sees the value before conversion, and nothing reaches the disk until all
            // rows are gathered, so an error thrown here leaves an existing file untouched.
            if (row.has(field.name))
                refuseUnexchangeable(rows.shape()->name(), field, row.value(field.name));
            values.push_back(row.has(field.name) ? fileValue(field, row.value(field.name)) : Value());
        }
        file.rows.push_back(std::move(values));
    }
    QByteArray memo;
    // The version byte tells readers whether a memo file belongs to the table: 0xF5 with one, 0x03
    // without.
    const QByteArray table = writeDbf(file, {.version = memos ? 0xF5u : 0x03u, .codePageMark = exchangeMark},
                                      exchangeCodePage, memos ? &memo : nullptr);
    writeBytes(path, table);
    if (memos)
        writeBytes(memoPathOf(path), memo);
}

ExchangeRows readExchangeFile(const QString& path) {
    const QString memoPath = memoPathOf(path);
    const DbfTable table =
        readDbf(readBytes(path), fileExists(memoPath) ? readBytes(memoPath) : QByteArray());
    std::vector<FieldDefinition> fields;
    for (const DbfField& field : table.fields)
        fields.push_back(definitionOf(field));
    // Deleted rows are kept, with their flags in a parallel list under the same index; whoever
    // walks the rows has to consult it.
    ExchangeRows source{Structure::of(fields), {}, table.deleted};
    for (const std::vector<Value>& values : table.rows) {
        Record row(source.structure);
        for (int at = 0; at < int(values.size()); ++at)
            row.setAt(at, values[at]);
        source.rows.push_back(std::move(row));
    }
    return source;
}

} // namespace tavelorn
