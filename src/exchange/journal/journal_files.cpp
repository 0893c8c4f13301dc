/*
 * Carries a change journal between disk, archive and records, for the export and the import alike.
 * Going out, tableLike and rowValues turn a record's structure and values into table file form,
 * writeTable stores them in a staging folder and packFramed makes one framed archive of that
 * folder. Coming in, unpackFramed checks the frame and the archive before it unpacks, and
 * takeValues puts the file's values back into a record by field name and type. Dates with a time
 * cross as 14-digit text, so dateTimeText and dateTimeOf must stay each other's inverse.
 */
#include "exchange/journal/journal_files.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "exchange/files/frame.h"
#include "exchange/journal/journaled_tables.h"
#include "platform/files/files.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

constexpr int dateTimeWidth = 14; // YYYYMMDDhhmmss

/// The file's form of a date and time, which sorts in time order and reads back whole.
QString dateTimeText(const DateTime& moment) {
    // An empty moment becomes empty text, which dateTimeOf reads back as an empty moment.
    if (moment.isEmpty())
        return {};
    // 5 March 2024, 7:08:09 gives "20240305070809"; the zero filling keeps the length at 14 and
    // the text order equal to the time order.
    return moment.date().toKey() + QString("%1%2%3")
                                       .arg(moment.hour(), 2, 10, QChar(u'0'))
                                       .arg(moment.minute(), 2, 10, QChar(u'0'))
                                       .arg(moment.second(), 2, 10, QChar(u'0'));
}

// Two different results for "nothing": blank text is a valid empty moment, while text that does
// not read as a moment gives nullopt, on which takeValues leaves the field alone.
std::optional<DateTime> dateTimeOf(const QString& text) {
    if (text.trimmed().isEmpty())
        return DateTime();
    bool whole = text.size() == dateTimeWidth;
    // Each call also lowers `whole` when its piece is not a number, so the test of `whole` has to
    // come after all six pieces are read.
    const auto part = [&](int at, int width) {
        bool number = false;
        const int value = text.mid(at, width).toInt(&number);
        whole = whole && number;
        return value;
    };
    const Date day(part(0, 4), part(4, 2), part(6, 2));
    const int hour = part(8, 2), minute = part(10, 2), second = part(12, 2);
    if (!whole || day.isEmpty() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime(day, hour, minute, second);
}

DbfField fileField(const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Number: return {field.name, 'N', field.width, field.decimals};
    // One column more than the field's own width, and never under two: width 4 gives 5, width 0
    // gives 2.
    case FieldType::Integer: return {field.name, 'N', std::max(field.width, 1) + 1, 0};
    case FieldType::Logical: return {field.name, 'L', 1, 0};
    case FieldType::Date: return {field.name, 'D', 8, 0};
    case FieldType::DateTime: return {field.name, 'C', dateTimeWidth, 0};
    // Text is held between 1 and 254 columns: a width of 0 becomes 1, and 300 becomes 254.
    default: return {field.name, 'C', std::clamp(field.width, 1, 254), 0};
    }
}

} // namespace

QString stagingFolder(Database& firm, const QString& kind) {
    const QString user = safeFileName(session().gaktjmeno.trimmed().toUpper());
    const QString folder = asFolder(firm.folder()) + kind + "\\" + (user.isEmpty() ? "_" : user) + "\\";
    makeFolder(folder);
    return folder;
}

bool packFramed(const QString& folder, const QString& target, const QString& kind) {
    // The archive is built in a scratch folder, so a failure while packing leaves the target as it
    // was.
    const WorkFolder scratch;
    const QString packed = scratch.path() + "ARCHIV.000";
    try {
        FileStream archive(packed, FileStream::Mode::Write);
        for (const QString& name : listFiles(folder)) {
            if (!name.endsWith(".BAK", Qt::CaseInsensitive))
                archive::appendEntry(archive, name.toUpper(), folder + name, 6);
        }
        // Closed before the file is read back below, and inside the try, so that a failure on
        // closing is reported like one on writing.
        archive.close();
    } catch (const Error&) {
        Chyba("DENIK", kind == u"EXR" ? 4 : 2);
        return false;
    }
    try {
        const QByteArray body = readBytes(packed);
        // The frame is computed from the finished body and put ahead of it. `kind` must be one
        // that frameKindFor knows, as its result is used unchecked.
        writeBytes(target, frameOf(body, *frameKindFor(kind)) + body);
    } catch (const Error&) {
        Chyba("DENIK", kind == u"EXR" ? 5 : 3);
        return false;
    }
    return true;
}

Unpacked unpackFramed(const QString& file, const QString& kind, const QString& folder) {
    // Leftovers go first, because the import reads whatever the folder holds.
    for (const QString& name : listFiles(folder))
        removeFile(folder + name);
    const QByteArray bytes = readBytes(file);
    // Comes before the cut below, since sliced requires at least frameLength bytes.
    if (!OVERIMPSB(bytes, kind))
        return Unpacked::NotOfKind;
    const WorkFolder scratch;
    const QString body = scratch.path() + "IMPORT.TMP";
    writeBytes(body, QByteArrayView(bytes).sliced(frameLength));
    // The first pass has no target folder and serves for its report; the folder is filled by the
    // second pass, once each entry has proved to be a plain table file. One wrong name refuses the
    // whole archive.
    const archive::Reading checked = archive::readEntries(body, {});
    if (!checked.isComplete())
        return checked.outside.isEmpty() ? Unpacked::Damaged : Unpacked::Unsafe;
    if (!std::ranges::all_of(checked.written, isPlainTableFile))
        return Unpacked::Unsafe;
    archive::readEntries(body, folder);
    return Unpacked::Whole;
}

DbfTable tableLike(const Structure& structure) {
    DbfTable table;
    for (int i = 0; i < structure.size(); ++i) {
        if (structure[i].type != FieldType::Memo)
            table.fields.push_back(fileField(structure[i]));
    }
    return table;
}

std::vector<Value> rowValues(const DbfTable& file, const Record& row) {
    std::vector<Value> values;
    for (const DbfField& field : file.fields) {
        const FieldDefinition* own = row.find(field.name);
        // A column that the row lacks still gets an empty value, which keeps the values in step
        // with file.fields.
        const Value value = own ? row.value(field.name) : Value();
        values.push_back(own && own->type == FieldType::DateTime ? Value(dateTimeText(value.dateTime()))
                                                                 : value);
    }
    return values;
}

void takeValues(Record& row, const DbfTable& file, const std::vector<Value>& values,
                const QStringList& skipped) {
    // A received row may be shorter than the field list; the fields beyond its end keep their
    // values.
    for (std::size_t i = 0; i < file.fields.size() && i < values.size(); ++i) {
        const QString& name = file.fields[i].name;
        const FieldDefinition* own = row.find(name);
        if (!own || own->type == FieldType::Memo || skipped.contains(name))
            continue;
        const Value& value = values[i];
        // Each type accepts only a value of its own kind. Text in a number's column, say, is
        // passed over instead of overwriting the number with nothing.
        switch (own->type) {
        case FieldType::DateTime:
            if (const std::optional<DateTime> moment = dateTimeOf(value.text());
                value.is(ValueType::Text) && moment)
                row.setValue(name, *moment);
            break;
        case FieldType::Number:
        case FieldType::Integer:
            if (value.is(ValueType::Number))
                row.setValue(name, value);
            break;
        case FieldType::Logical:
            if (value.is(ValueType::Logical))
                row.setValue(name, value);
            break;
        case FieldType::Date:
            if (value.is(ValueType::Date))
                row.setValue(name, value);
            break;
        default:
            if (value.is(ValueType::Text))
                row.setValue(name, value);
        }
    }
}

DbfTable readOrStart(const QString& path, const DbfTable& model) {
    // An existing file keeps the fields it was written with; the model counts only for a new one,
    // and only its fields are taken.
    if (fileExists(path))
        return readDbf(readBytes(path));
    DbfTable empty;
    empty.fields = model.fields;
    return empty;
}

void writeTable(const QString& path, const DbfTable& table) {
    // The mark in the header and the encoding of the text are given separately and must agree, or
    // a reader that trusts the mark would garble accented letters.
    writeBytes(path, writeDbf(table, {.codePageMark = 0xC8}, 1250));
}

} // namespace tavelorn
