/*
 * Turns field values into SQLite columns and back. The field's definition alone decides between an
 * integer and a text column, and declaring, binding and reading all ask the same function, so the
 * three agree. Blank columns leave the caller's value as it was. Texts can be read through a small
 * ring of recent values, which gives up comparing while nothing repeats.
 */
#include "platform/storage/sqlite/columns.h"

#include "platform/storage/store_support.h"

#include <array>

namespace tavelorn::sqlite {
namespace {

// The largest qint64 has 19 digits but does not reach 9999999999999999999, so 18 is the widest
// that always fits.
constexpr int digitsOfInt64 = 18;

bool isIntegerColumn(const FieldDefinition& field) {
    return field.type == FieldType::Logical || field.type == FieldType::Integer ||
           (field.type == FieldType::Number && field.decimals == 0 && field.width <= digitsOfInt64);
}

/// Whether the value is text of these bytes. Only plain ASCII is compared, which makes a false match
/// impossible at the cost of a missed one. Numbered keys share their beginnings, so the end is compared
/// first.
bool holdsText(const Value& value, std::string_view utf8) {
    if (!value.is(ValueType::Text))
        return false;
    const QString& text = value.text();
    if (text.size() != qsizetype(utf8.size()))
        return false;
    for (qsizetype at = text.size() - 1; at >= 0; --at) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        // A byte of a longer UTF-8 sequence ends the comparison as a miss, so a text with "é" is
        // made anew each time.
        if (byte >= 0x80 || text[at].unicode() != byte)
            return false;
    }
    return true;
}

/// Writes a number of `width` digits, with leading zeros, where the text has room for them.
char* writeDigits(char* at, int number, int width) {
    // Fills from the right: 7 in a width of 2 gives '7', then '0', so "07". Digits beyond the
    // width would be dropped.
    for (int place = width - 1; place >= 0; --place, number /= 10)
        at[place] = static_cast<char>('0' + number % 10);
    return at + width;
}

/// A date, or a moment, as isoText() writes it, straight into the statement: a set of rows binds many.
void bindIsoText(Run& run, Date date, const std::optional<DateTime>& moment = {}) {
    // Four places cannot hold a later year, and an empty date has no digits to write, so both go
    // through isoText().
    if (date.isEmpty() || date.year() > 9999) {
        run.bind(moment ? isoText(*moment) : isoText(date));
        return;
    }
    std::array<char, 19> text{};
    char* end = writeDigits(text.data(), date.year(), 4);
    *end++ = '-';
    end = writeDigits(end, date.month(), 2);
    *end++ = '-';
    end = writeDigits(end, date.day(), 2);
    if (moment) {
        *end++ = ' ';
        end = writeDigits(end, moment->hour(), 2);
        *end++ = ':';
        end = writeDigits(end, moment->minute(), 2);
        *end++ = ':';
        end = writeDigits(end, moment->second(), 2);
    }
    run.bindUtf8({text.data(), std::size_t(end - text.data())});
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
    case FieldType::Date: bindIsoText(run, value.date()); break;
    case FieldType::DateTime: {
        const DateTime moment = value.dateTime();
        bindIsoText(run, moment.date(), moment);
        break;
    }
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
        // Zero and false count as blank here, and SQLite reads NULL as 0 too.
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

const Value& RecentTexts::of(std::string_view utf8) {
    if (misses_ >= givenUp) {
        // After 32 misses in a row, 63 texts pass unlooked at and the 64th is compared. A hit
        // there clears the misses and comparing resumes for each text; another miss starts the
        // next 63.
        passed_ = (passed_ + 1) % lookedAtAgain;
        if (passed_ != 0)
            return made(utf8);
    }
    for (const Value& text : texts_) {
        if (holdsText(text, utf8)) {
            misses_ = 0;
            return text;
        }
    }
    ++misses_;
    return made(utf8);
}

// The result refers into texts_, which a later call may move or overwrite, so the caller copies it
// first.
const Value& RecentTexts::made(std::string_view utf8) {
    if (texts_.size() < kept) {
        texts_.push_back(QString::fromUtf8(utf8));
        return texts_.back();
    }
    // The vector filled in order, so next_ starts at the oldest text and goes round: 0 to 7, then
    // 0 again.
    Value& replaced = texts_[next_];
    next_ = (next_ + 1) % kept;
    return replaced = QString::fromUtf8(utf8);
}

// Give each column its own `recent`, since misses in one would otherwise stop the comparing for
// another.
bool readField(const Run& run, int column, const FieldDefinition& field, Value& value, RecentTexts& recent) {
    if (field.type != FieldType::Text && field.type != FieldType::Memo)
        return readField(run, column, field, value);
    if (const std::string_view text = run.bytes(column); !text.empty())
        value = recent.of(text);
    return true;
}

} // namespace tavelorn::sqlite
