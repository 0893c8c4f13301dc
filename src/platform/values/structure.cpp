#include "platform/values/structure.h"

#include "platform/values/code_page.h"

#include <QRegularExpression>

#include <bit>

namespace tavelorn {
namespace {

bool hasSoundSize(const FieldDefinition& field) {
    switch (field.type) {
    case FieldType::Text: return field.width > 0 && field.decimals == 0;
    case FieldType::Number: return field.width > field.decimals;
    case FieldType::Integer: return field.width > 0 && field.width <= 9 && field.decimals == 0;
    default: return field.width == 0 && field.decimals == 0;
    }
}

QString withinCodePage(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() >= 128 && !canEncode(text.at(i)))
            text[i] = u'?';
    }
    return text;
}

Decimal fittedNumber(const FieldDefinition& field, Decimal number) {
    const Decimal rounded = number.rounded(field.decimals);
    if (!field.holds(rounded)) {
        throw Error(QString("Číslo %1 se nevejde do pole %2 (%3).")
                        .arg(Value(rounded).toDisplay(), field.name, field.typeText()));
    }
    return rounded;
}

} // namespace

FieldDefinition FieldDefinition::parse(const QString& name, const QString& type) {
    static const QRegularExpression form(R"(^\s*([CMNILDT])\s*(?:(\d{1,4})\s*(?:,\s*(\d\d?)\s*)?)?$)");
    if (const QRegularExpressionMatch match = form.match(type); match.hasMatch()) {
        const FieldDefinition field{.name = upper(name),
                                    .type = static_cast<FieldType>(match.captured(1).front().toLatin1()),
                                    .width = match.captured(2).toInt(),
                                    .decimals = match.captured(3).toInt()};
        if (hasSoundSize(field))
            return field;
    }
    throw Error(QString("Pole %1 má neplatný typ „%2“.").arg(upper(name), type));
}

QString FieldDefinition::typeText() const {
    const QString letter = QChar(static_cast<char>(type));
    if (type != FieldType::Text && valueType() != ValueType::Number)
        return letter;
    const QString sized = letter + u' ' + QString::number(width);
    return decimals > 0 ? sized + u',' + QString::number(decimals) : sized;
}

ValueType FieldDefinition::valueType() const {
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return ValueType::Text;
    case FieldType::Number:
    case FieldType::Integer: return ValueType::Number;
    case FieldType::Logical: return ValueType::Logical;
    case FieldType::Date: return ValueType::Date;
    case FieldType::DateTime: return ValueType::DateTime;
    }
    throw Error(QString("Pole %1 má neznámý typ.").arg(name));
}

bool FieldDefinition::holds(const Decimal& number) const {
    const Decimal rounded = number.rounded(decimals);
    const int fraction = decimals > 0 ? decimals + 1 : 0;
    return (rounded.sign() < 0) + rounded.wholeDigits() + fraction <= width;
}

bool FieldDefinition::accepts(ValueType offered) const {
    if (type == FieldType::Date || type == FieldType::DateTime)
        return offered == ValueType::Date || offered == ValueType::DateTime;
    return offered == valueType();
}

Value FieldDefinition::fitted(const Value& value) const {
    if (!accepts(value.type())) {
        throw Error(QString("Nesouhlasí typ: do pole %1 patří %2, ale hodnota je %3.")
                        .arg(name, typeName(valueType()), typeName(value.type())));
    }
    switch (type) {
    case FieldType::Text: return withinCodePage(trimmedRight(value.text().left(width)));
    case FieldType::Memo: return withinCodePage(value.text());
    case FieldType::Number:
    case FieldType::Integer: return fittedNumber(*this, value.number());
    case FieldType::Date: return value.date();
    case FieldType::DateTime: return value.dateTime();
    case FieldType::Logical: break;
    }
    return value;
}

SharedStructure Structure::of(std::vector<FieldDefinition> fields) {
    return SharedStructure(new Structure(std::move(fields)));
}

Structure::Structure(std::vector<FieldDefinition> fields)
    : fields_(std::move(fields)), slots_(std::bit_ceil(fields_.size() * 3 + 1)) {
    blanks_.reserve(fields_.size());
    for (int index = 0; index < size(); ++index) {
        FieldDefinition& field = fields_[index];
        field.name = upper(field.name);
        const NameId name = nameId(field.name);
        Slot& slot = slots_[slotOf(name)];
        if (slot.index >= 0)
            throw Error(QString("Pole %1 je uvedeno dvakrát.").arg(field.name));
        slot = {name, index};
        blanks_.push_back(Value::blank(field.valueType()));
    }
}

} // namespace tavelorn
