/*
 * Gives the stores their shared error messages, index keys, row conversion and text forms of dates
 * and numbers. The error builders return a StorageError for the caller to throw, while the checks
 * and lookups throw one themselves; shapeOf(), keysOf() and convertedRow() turn plain Errors from
 * below into that kind. Keys and column changes are lists parallel to the tags and fields of one
 * TableShape. The write fault is the only state kept between calls.
 */
#include "platform/storage/store_support.h"

#include <cstring>

namespace tavelorn {
namespace {

using Reason = StorageError::Reason;

constexpr std::size_t isoDateLength = 10;
constexpr std::size_t isoDateTimeLength = 19;

// Builds the number digit by digit: in "2024-03-05", start 5 and count 2 read 0 and then 0 * 10 +
// 3 = 3. Callers settle the length first, as substr() throws for a start past the end.
int digitsAt(std::string_view text, std::size_t start, std::size_t count) {
    int number = 0;
    for (const char digit : text.substr(start, count))
        number = number * 10 + (digit - '0');
    return number;
}

Date leadingDate(std::string_view text) {
    return {digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2)};
}

// Fits an old column's value to the new field and throws where a text or a number would change. An
// empty value of another type skips the fitting and becomes the new type's blank.
Value convertedValue(const Value& value, const FieldDefinition& field) {
    if (value.isEmpty() && !value.is(field.valueType()))
        return Value::blank(field.valueType());
    // For text, == overlooks trailing blanks, so losing only those in a shorter field is no
    // failure.
    Value fitted = field.fitted(value);
    if (value.is(ValueType::Text) && fitted != value)
        throw Error(QString("Text se do pole %1 nevejde.").arg(field.name));
    // Fewer decimals would round the number in every row without a word: 1234567.89 to 1234567.9.
    if (value.is(ValueType::Number) && fitted != value) {
        throw Error(QString("Číslo %1 by se v poli %2 (%3) zaokrouhlilo.")
                        .arg(value.number().toString(), field.name, field.typeText()));
    }
    return fitted;
}

const char* storeMessage(Reason reason) {
    switch (reason) {
    case Reason::Missing: return "Ve složce %1 není žádná databáze";
    case Reason::Damaged: return "Databáze %1 je poškozená";
    case Reason::ReadOnly: return "Do databáze %1 nelze zapisovat, je jen ke čtení";
    case Reason::Full: return "Do databáze %1 nelze zapsat, na disku není místo";
    case Reason::Busy: return "Do databáze %1 právě zapisuje jiný uživatel, zkuste to za chvíli znovu";
    default: return "Při práci s databází %1 došlo k chybě";
    }
}

// The reference lets setWriteFault() assign the same object that checkWriteFault() calls. It
// starts empty, which means no fault, and setting an empty function returns it to that.
std::function<void(const QString&)>& writeFault() {
    static std::function<void(const QString&)> fault;
    return fault;
}

} // namespace

void setWriteFault(std::function<void(const QString& table)> fault) {
    writeFault() = std::move(fault);
}

void checkWriteFault(const QString& table) {
    if (writeFault())
        writeFault()(table);
}

// The detail shows only for Damaged and Other. It is joined on after arg(), so a percent sign in
// it is not taken for a placeholder.
StorageError storeError(Reason reason, const QString& store, const QString& detail) {
    const bool needsDetail = (reason == Reason::Damaged || reason == Reason::Other) && !detail.isEmpty();
    return {reason, QString(storeMessage(reason)).arg(store) + (needsDetail ? " (" + detail + ")." : ".")};
}

StorageError storeInUseError(const QString& store) {
    return {Reason::Busy, QString("Databázi %1 má výhradně otevřenou jiný uživatel.").arg(store)};
}

StorageError tableInUseError(const QString& table) {
    return {Reason::Busy, QString("Tabulku %1 právě používá jiný uživatel.").arg(table)};
}

StorageError rowInUseError(const QString& table, RecordNumber number) {
    return {Reason::Busy, QString("Záznam číslo %1 tabulky %2 zamkl jiný uživatel.").arg(number).arg(table)};
}

StorageError noTableError(const QString& table) {
    return {Reason::NoTable, QString("Tabulka %1 neexistuje.").arg(table)};
}

StorageError tableExistsError(const QString& table) {
    return {Reason::TableExists, QString("Tabulka %1 už existuje.").arg(table)};
}

StorageError noRowError(const QString& table, RecordNumber number) {
    return {Reason::NoRow, QString("Tabulka %1 nemá záznam číslo %2.").arg(table).arg(number)};
}

// Works out the key from the refused row for the message. The tag must be an index into the
// definition's tags; the -1 of stored order is not one.
StorageError duplicateKeyError(const TableShape& shape, int tag, const Record& row) {
    const QString key = trimmedRight(shape.key(tag).formula().evaluate(row).toDisplay());
    return {Reason::DuplicateKey, QString("V tabulce %1 už je záznam s klíčem „%2“ (index %3).")
                                      .arg(shape.name(), key, shape.definition().tags[tag].name)};
}

StorageError noTransactionError() {
    return {Reason::Other, "Není zahájena žádná transakce."};
}

void checkSignName(const QString& name) {
    // A store may keep a sign as a file of that name.
    const auto isPlain = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // all_of() holds for an empty name, so emptiness is tested apart. Dots, slashes and blanks do
    // not pass.
    if (name.isEmpty() || !std::ranges::all_of(name, isPlain))
        throw StorageError(Reason::Other, QString("Neplatné jméno značky života: „%1“.").arg(name));
}

SharedShape shapeOf(const TableDefinition& definition) {
    try {
        return TableShape::of(definition);
    } catch (const Error& error) {
        throw StorageError(Reason::Other, error.message());
    }
}

// Only a request without a tag gives -1. An unknown tag must throw, because the -1 from tagIndex()
// would otherwise be taken for stored order.
int requestedTag(const TableShape& shape, const RowRequest& request) {
    if (request.tag.isEmpty())
        return -1;
    const int tag = shape.tagIndex(request.tag);
    if (tag < 0)
        throw StorageError(Reason::Other,
                           QString("Tabulka %1 nemá index %2.").arg(shape.name(), request.tag));
    return tag;
}

namespace {

/// Unlike ==, it minds the trailing blanks that a memo keeps. A changed row starts as a copy of the stored
/// one, so a text that it keeps shares its characters with the stored one, which answers without comparing
/// them; a number that it keeps has the same bits, which answers without the arithmetic of comparing them.
bool fieldDiffers(const Value& before, const Value& after) {
    const ValueType type = before.type();
    if (type != after.type())
        return true;
    switch (type) {
    case ValueType::Text: {
        const QString& was = before.text();
        const QString& is = after.text();
        return was.size() != is.size() || (was.constData() != is.constData() && was != is);
    }
    case ValueType::Number: {
        const Decimal was = before.number();
        const Decimal is = after.number();
        // Different bits do not prove different numbers, so == has the last word.
        return std::memcmp(&was, &is, sizeof was) != 0 && !(was == is);
    }
    case ValueType::Logical: return before.logical() != after.logical();
    case ValueType::Date: return before.date() != after.date();
    default: return !(before == after);
    }
}

} // namespace

// Both records must follow the shape's structure, since fields are matched by index. All of
// `differs` is filled before the tags are looked at, because moves() reads it. If only field 2 of
// four changes, `differs` is {false, false, true, false} and `fields` is {2}.
ColumnChange columnChangeOf(const TableShape& shape, const Record& stored, const Record& changed,
                            bool withKeys) {
    ColumnChange change;
    const int fieldCount = shape.structure()->size();
    change.differs.resize(fieldCount);
    change.fields.reserve(8);
    for (int field = 0; field < fieldCount; ++field) {
        if (fieldDiffers(stored.at(field), changed.at(field))) {
            change.differs[field] = true;
            change.fields.push_back(field);
        }
    }
    const int tagCount = int(shape.definition().tags.size());
    change.keys.resize(tagCount);
    change.tags.reserve(tagCount);
    for (int tag = 0; tag < tagCount; ++tag) {
        const KeyFormula& key = shape.key(tag);
        // Only the pieces that read a changed field are worked out for the old row, which for a large set of
        // rows would otherwise cost as much as the new key.
        if (key.moves(stored, changed, change.differs)) {
            change.tags.push_back(tag);
            if (withKeys)
                change.keys[tag] = key.of(changed);
        }
    }
    return change;
}

std::vector<Key> keysOf(const TableShape& shape, const Record& row) {
    // A record on the shape's own structure object passes by pointer alone; another must have
    // equal fields, as the key formulas were built for this structure.
    if (row.sharedStructure() != shape.structure() && row.structure().fields() != shape.structure()->fields())
        throw StorageError(Reason::Other, QString("Záznam nemá strukturu tabulky %1.").arg(shape.name()));

    std::vector<Key> keys(shape.definition().tags.size());
    try {
        for (std::size_t tag = 0; tag < keys.size(); ++tag)
            keys[tag] = shape.key(static_cast<int>(tag)).of(row);
    } catch (const Error& error) {
        throw StorageError(
            Reason::Other,
            QString("Záznam tabulky %1 nelze zařadit do indexu. %2").arg(shape.name(), error.message()));
    }
    return keys;
}

// Starts from a new row and copies values over by field name, so a column may change its place. A
// field new to the table keeps its default, and an old one without a namesake is dropped. A
// failure names the record.
Record convertedRow(const StoredRow& row, const TableShape& shape) {
    try {
        Record converted = shape.newRecord();
        const Structure& structure = *shape.structure();
        for (int i = 0; i < structure.size(); ++i) {
            if (const int old = row.record.structure().indexOf(structure[i].name); old >= 0)
                converted.setAt(i, convertedValue(row.record.at(old), structure[i]));
        }
        return converted;
    } catch (const Error& error) {
        throw StorageError(Reason::Other,
                           QString("Strukturu tabulky %1 nelze změnit kvůli záznamu číslo %2. %3")
                               .arg(shape.name(), QString::number(row.number), error.message()));
    }
}

// Reads pages of up to 500 rows, each starting after the last record number of the one before. A
// short page ends the walk: 1200 rows take pages of 500, 500 and 200, while 1000 rows need a
// third, empty page.
void forEachRow(const std::function<std::vector<StoredRow>(const RowRequest&)>& read,
                const std::function<void(const StoredRow&)>& visit) {
    RowRequest request{.limit = 500, .withDeleted = true};
    for (;;) {
        const std::vector<StoredRow> rows = read(request);
        for (const StoredRow& row : rows)
            visit(row);
        if (std::ssize(rows) < request.limit)
            return;
        // Reached only after a full page, so back() has a row to give.
        request.after = RowPosition{.number = rows.back().number};
    }
}

// Text of another length counts as the empty date, which `value` receives even though the answer
// is false.
bool readIsoDate(std::string_view text, Value& value) {
    const Date date = text.size() == isoDateLength ? leadingDate(text) : Date();
    value = date;
    return !date.isEmpty();
}

// Unlike readIsoDate(), leaves `value` alone when the length is wrong. In "2024-03-05 08:30:00"
// the offsets 11, 14 and 17 read 8, 30 and 0.
bool readIsoDateTime(std::string_view text, Value& value) {
    if (text.size() != isoDateTimeLength)
        return false;
    const DateTime moment(leadingDate(text), digitsAt(text, 11, 2), digitsAt(text, 14, 2),
                          digitsAt(text, 17, 2));
    value = moment;
    return !moment.isEmpty();
}

QString isoText(Date date) {
    // The later dash goes in first, because one at 4 would shift the day: 20240305 becomes
    // 202403-05, then 2024-03-05.
    return date.isEmpty() ? QString() : date.toKey().insert(6, u'-').insert(4, u'-');
}

QString isoText(DateTime moment) {
    if (moment.isEmpty())
        return {};
    return isoText(moment.date()) + u' ' + zeroPadded(moment.hour(), 2) + u':' +
           zeroPadded(moment.minute(), 2) + u':' + zeroPadded(moment.second(), 2);
}

// A zero succeeds without touching `value`, whether it is "0", answered without parsing, or
// "0.00", found to be zero after it. Text that does not parse gives false.
bool readDecimalText(std::string_view text, Value& value) {
    if (text == "0")
        return true;
    const std::optional<Decimal> number = Decimal::parse(text);
    if (number && !number->isZero())
        value = *number;
    return number.has_value();
}

} // namespace tavelorn
