#include "platform/forms/lists/shown_row.h"

#include "platform/formula/mask.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

QString plainText(const Value& value, const FieldDefinition* field) {
    if (value.is(ValueType::Text))
        return value.text();
    if (!value.is(ValueType::Number))
        return value.toDisplay().trimmed();
    const Decimal number = value.number();
    const int places = field ? field->decimals : number.toString().section(u'.', 1).size();
    // A whole number is more often a year or a serial than an amount.
    return places ? czech::number(number, places) : czech::plainNumber(number, 0);
}

} // namespace

ShownCell ShownCell::of(const Value& value, const QString& mask, const FieldDefinition* field) {
    if (value.is(ValueType::Logical))
        return {.alignment = Alignment::Center, .mark = value.logical()};
    const QString text = mask.isEmpty() ? plainText(value, field) : masked(value, mask);
    if (value.is(ValueType::Number))
        return {.text = text.trimmed(), .alignment = Alignment::Right};
    return {.text = trimmedRight(QString(text).remove(u'\r').replace(u'\n', u' '))};
}

ShownCell ShownCell::failed(const QString& reason) {
    return {.text = "#chyba", .color = Color{0xb3, 0x26, 0x1e}, .failure = reason};
}

} // namespace tavelorn
