#include "exchange/transport/message_rows.h"

#include "exchange/transport/message_text.h"
#include "platform/values/decimal.h"
#include "platform/values/structure.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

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

/// Nothing for a text that is neither a moment nor blank; an empty moment for blanks.
std::optional<DateTime> readMoment(const QString& text, bool withTime) {
    if (text.trimmed().remove('.').remove(':').trimmed().isEmpty())
        return DateTime();
    static const QRegularExpression date(
        R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})(?:\s+(\d{1,2}):(\d{2}):(\d{2}))?\s*$)");
    const QRegularExpressionMatch match = date.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt(), month = match.captured(2).toInt(),
              year = match.captured(3).toInt();
    if (month < 1 || month > 12 || day < 1 || day > Date(year, month, 1).lastOfMonth().day())
        return std::nullopt;
    if (!withTime || match.captured(4).isEmpty())
        return DateTime(Date(year, month, day));
    const int hour = match.captured(4).toInt(), minute = match.captured(5).toInt(),
              second = match.captured(6).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime(Date(year, month, day), hour, minute, second);
}

std::optional<Value> readValue(const FieldDefinition& field, const QString& text) {
    switch (field.type) {
    case FieldType::Number:
    case FieldType::Integer:
        if (std::optional<Decimal> number = Decimal::parse(text.trimmed()))
            return Value(*number);
        return std::nullopt;
    case FieldType::Logical:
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
    case FieldType::Text: return Value(text.left(field.width));
    case FieldType::Memo: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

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

void NACTI_XML_POLE(QStringView attributes, Record& record) {
    const Structure& structure = record.structure();
    forEachAttribute(attributes, [&](QStringView name, QStringView text) {
        // names ignore case
        const int index = structure.indexOf(name);
        if (index < 0)
            return;
        if (std::optional<Value> value = readValue(structure[index], text.toString()))
            record.setAt(index, *value);
    });
}

void NACTI_XML_DATA(const QString& name, QStringView text, Record& record) {
    const QString wanted = name.toUpper();
    for (qsizetype at = 0; const std::optional<Element> element = nextElement(text, at);) {
        at = element->end;
        if (element->name == wanted)
            return NACTI_XML_POLE(element->text, record);
    }
}

} // namespace tavelorn
