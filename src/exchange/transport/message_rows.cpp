/*
 * Converts between records and the row elements of exchange messages, field by field according to
 * the type in the table's structure. On the way out, rowElement joins the texts of messageValue
 * and ZAPIS_XML_VETU passes the result to the open answer. On the way in, NACTI_XML_DATA finds the
 * element and NACTI_XML_POLE reads its attributes into the record. Reading is lenient: a value
 * that cannot be read leaves its field as it was, and no error is raised.
 */
#include "exchange/transport/message_rows.h"

#include "exchange/transport/message_text.h"
#include "platform/values/decimal.h"
#include "platform/values/structure.h"

#include <algorithm>

namespace tavelorn {
namespace {

// The blanks stand where digits would, so an empty date is 10 characters long like a filled one,
// and an empty moment 19.
const QString emptyDate = "  .  .    ";
const QString emptyTime = "  :  :  ";

QString dateText(Date date) {
    if (date.isEmpty())
        return emptyDate;
    return QString("%1.%2.%3")
        .arg(date.day(), 2, 10, QChar('0'))
        .arg(date.month(), 2, 10, QChar('0'))
        .arg(date.year(), 4, 10, QChar('0'));
}

QString timeText(DateTime moment) {
    if (moment.isEmpty())
        return emptyDate + " " + emptyTime;
    return dateText(moment.date()) + QString(" %1:%2:%3")
                                         .arg(moment.hour(), 2, 10, QChar('0'))
                                         .arg(moment.minute(), 2, 10, QChar('0'))
                                         .arg(moment.second(), 2, 10, QChar('0'));
}

/// Reads the digits at `at` into `number`, at least `fewest` and at most `most` of them.
bool readDigits(QStringView text, qsizetype& at, int fewest, int most, int& number) {
    // Both `number` and `at` change even when the result is false, so a caller has to give up
    // then. Surplus digits are left standing: with at most 2, "123." reads 12 and the dot expected
    // next is not found at "3".
    number = 0;
    int count = 0;
    for (; count < most && at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++count, ++at)
        number = number * 10 + (text[at].unicode() - u'0');
    return count >= fewest;
}

bool readChar(QStringView text, qsizetype& at, char16_t wanted) {
    if (at >= text.size() || text[at] != wanted)
        return false;
    ++at;
    return true;
}

/// How many blanks stand at `at`; `at` moves past them.
qsizetype skipBlanks(QStringView text, qsizetype& at) {
    const qsizetype from = at;
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at - from;
}

/// Only blanks, dots and colons: the empty moment as messages write it.
bool isBlankMoment(QStringView text) {
    return std::ranges::all_of(text, [](QChar c) { return c.isSpace() || c == u'.' || c == u':'; });
}

/// Nothing for a text that is neither a moment nor blank; an empty moment for blanks. A moment is
/// d.m.yyyy, then for a moment with its time blanks and h:mm:ss, with blanks around it.
std::optional<DateTime> readMoment(QStringView text, bool withTime) {
    // An empty text counts as blank too, and so gives the empty moment rather than a failure.
    if (isBlankMoment(text))
        return DateTime();
    qsizetype at = 0;
    skipBlanks(text, at);
    int day = 0, month = 0, year = 0;
    if (!readDigits(text, at, 1, 2, day) || !readChar(text, at, u'.') || !readDigits(text, at, 1, 2, month) ||
        !readChar(text, at, u'.') || !readDigits(text, at, 4, 4, year))
        return std::nullopt;
    const bool spaced = skipBlanks(text, at) > 0;
    int hour = 0, minute = 0, second = 0;
    // Whatever follows the date and its blanks must be a full time set apart by a blank: "5.3.2009
    // 7:05:09" reads, while "5.3.2009 7:05" and "5.3.20097:05:09" do not.
    const bool timed = at < text.size();
    if (timed && (!spaced || !readDigits(text, at, 1, 2, hour) || !readChar(text, at, u':') ||
                  !readDigits(text, at, 2, 2, minute) || !readChar(text, at, u':') ||
                  !readDigits(text, at, 2, 2, second)))
        return std::nullopt;
    skipBlanks(text, at);
    if (at < text.size())
        return std::nullopt;
    // The month is checked first, so that the first of the month is built only from a valid one.
    // The last day comes from the calendar: 29.02.2008 passes, 29.02.2009 does not.
    if (month < 1 || month > 12 || day < 1 || day > Date(year, month, 1).lastOfMonth().day())
        return std::nullopt;
    // For a date field a time that follows must be well formed, but it is dropped here, before its
    // hours and minutes are checked for range.
    if (!withTime || !timed)
        return DateTime(Date(year, month, day));
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime(Date(year, month, day), hour, minute, second);
}

/// A number of zeros only: "0", "-0.00".
bool isZero(QStringView text) {
    text = text.trimmed();
    if (text.startsWith(u'-'))
        text = text.sliced(1);
    // A form not recognised here, such as ".0", is not lost: it goes the longer way through
    // readValue.
    return !text.isEmpty() && text.front() == u'0' &&
           std::ranges::all_of(text, [](QChar c) { return c == u'0' || c == u'.'; });
}

/// Whether the text reads as the value that the record holds already, empty as it is; most fields of a row
/// are, and reading them again would cost more than the rest of the row.
bool readsAsHeld(const FieldDefinition& field, QStringView text, const Value& held) {
    // Only an empty or zero value is recognised. A wrong "no" merely costs a second reading, but a
    // wrong "yes" would leave the old value in place. Memo answers yes whatever the text, which is
    // what keeps messages from changing memo fields.
    switch (field.type) {
    case FieldType::Text: return text.isEmpty() && held.text().isEmpty();
    case FieldType::Number:
    case FieldType::Integer: return held.number().isZero() && isZero(text);
    case FieldType::Logical: return text == u".F." && !held.logical();
    case FieldType::Date: return held == Value(Date()) && isBlankMoment(text);
    case FieldType::DateTime: return held == Value(DateTime()) && isBlankMoment(text);
    case FieldType::Memo: return true;
    }
    return false;
}

std::optional<Value> readValue(const FieldDefinition& field, QStringView text) {
    switch (field.type) {
    case FieldType::Number:
    case FieldType::Integer:
        if (std::optional<Decimal> number = Decimal::parse(text.trimmed()))
            return Value(*number);
        return std::nullopt;
    case FieldType::Logical:
        // The match is exact: ".t." or a value with blanks around it does not read, and the field
        // stays as it was.
        if (text == u".T." || text == u".F.")
            return Value(text == u".T.");
        return std::nullopt;
    case FieldType::Date:
        if (std::optional<DateTime> moment = readMoment(text, false))
            return Value(moment->date());
        return std::nullopt;
    case FieldType::DateTime:
        if (std::optional<DateTime> moment = readMoment(text, true))
            return Value(*moment);
        return std::nullopt;
    // A text longer than the field is cut to its width rather than refused.
    case FieldType::Text: return Value(text.left(field.width).toString());
    case FieldType::Memo: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// A double quote inside a value would end it early for the reader, so it is replaced. The
// replacement is one-way: reading a row back does not restore the original characters.
QString messageText(const QString& text) {
    return QString(text).replace("/>", "|>").replace('"', QChar(0x02DD));
}

QString messageValue(const FieldDefinition& field, const Value& value) {
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo: return messageText(value.text()).trimmed();
    case FieldType::Number: return value.as<Decimal>().toString(field.decimals);
    case FieldType::Integer: return value.as<Decimal>().toString(0);
    case FieldType::Logical: return value.logical() ? ".T." : ".F.";
    case FieldType::Date: return dateText(value.as<Date>());
    case FieldType::DateTime: return timeText(value.as<DateTime>());
    }
    return {};
}

// The blank after the name is needed even before the first field, because forEachAttribute starts
// at the first blank. A row with two fields reads `<NAME A="12.50" B=".T." />`.
QString rowElement(const QString& name, const Record& row) {
    QString element = "<" + name.toUpper() + " ";
    const Structure& structure = row.structure();
    for (int index = 0; index < structure.size(); ++index)
        element += structure[index].name + "=\"" + messageValue(structure[index], row.at(index)) + "\" ";
    return element + "/>";
}

QString messageMoment(DateTime moment) {
    return timeText(moment);
}

DateTime referenceMoment(const QString& reference) {
    return readMoment(reference, true).value_or(DateTime());
}

void ZAPIS_XML_VETU(const QString& name, const Record& row) {
    ZAPIS_DATA_DO_SB(rowElement(name, row));
}

// Fields that the attributes don't name keep their values, so a partial row updates a record in
// place. When a name comes twice, the last readable value stands. A whole element may be passed,
// since its own name lies before the first blank.
void NACTI_XML_POLE(QStringView attributes, Record& record) {
    const Structure& structure = record.structure();
    forEachAttribute(attributes, [&](QStringView name, QStringView text) {
        // names ignore case
        const int index = structure.indexOf(name);
        if (index < 0)
            return;
        const FieldDefinition& field = structure[index];
        if (readsAsHeld(field, text, record.at(index)))
            return;
        if (std::optional<Value> value = readValue(field, text))
            record.setAt(index, *value);
    });
}

// Element names come from nextElement in upper case, hence the conversion of `name`. A closing
// element has an empty name there and so does not match a real one.
void NACTI_XML_DATA(const QString& name, QStringView text, Record& record) {
    const QString wanted = name.toUpper();
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(text, at);) {
        at = element->end;
        if (element->name == wanted)
            return NACTI_XML_POLE(element->text, record);
    }
}

} // namespace tavelorn
