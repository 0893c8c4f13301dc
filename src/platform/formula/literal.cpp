/*
 * Turns a value into formula source that can stand inside a larger expression. Texts pass through
 * quoted(), and so does a date with time, which becomes a CTOT() call around its Czech form. An
 * object or an array leaves the switch and ends in the throw.
 */
#include "platform/formula/literal.h"

#include "platform/values/czech.h"

#include <QStringList>

namespace tavelorn {
namespace {

/// A text literal has no escapes, so what cannot stand inside one is joined on by its code.
QString quoted(const QString& text) {
    QString literal = "\"";
    for (QChar character : text) {
        const bool isPlain = character != u'"' && character >= u' ';
        literal += isPlain ? QString(character) : QString("\"+CHR(%1)+\"").arg(int(character.unicode()));
    }
    literal += u'"';
    // Anything longer than the text and its two quotes has joined parts, and the brackets keep
    // them one operand: a"b becomes ("a"+CHR(34)+"b").
    return literal.size() == text.size() + 2 ? literal : "(" + literal + ")";
}

} // namespace

QString literalOf(const Value& value) {
    switch (value.type()) {
    case ValueType::Logical: return value.logical() ? ".T." : ".F.";
    case ValueType::Number: return value.number().toString();
    case ValueType::Text: return quoted(value.text());
    case ValueType::Date: return "{" + czech::date(value.date()) + "}";
    case ValueType::DateTime: return "CTOT(" + quoted(czech::dateTime(value.dateTime())) + ")";
    case ValueType::Object:
    case ValueType::Array: break;
    }
    throw Error("Objekt ani pole nelze zapsat do výrazu.");
}

} // namespace tavelorn
