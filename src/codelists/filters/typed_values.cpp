/*
 * Checks the values typed for a condition and turns them into values of their type. `refusalOf`
 * sends a range, a list or a single value to its own routine, and all three rest on
 * `refusalOfItem`, which gives a message number or 0. `typedValue` works apart from this and
 * refuses nothing.
 */
#include "codelists/filters/typed_values.h"

#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

// The decimal sign is a point: `-5`, `5.` and `.5` pass, `1,5` and `1e3` do not.
bool isNumberLiteral(const QString& text) {
    static const QRegularExpression number(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)");
    return number.match(text).hasMatch();
}

bool isDateLiteral(const QString& text) {
    static const QRegularExpression date(R"(^\d{1,2}\.\d{1,2}\.\d{4}$)");
    return text.isEmpty() || (date.match(text).hasMatch() && czech::parseDate(text).has_value());
}

bool isLogicalLiteral(const QString& text) {
    const QString shown = upper(text);
    return shown == u".T." || shown == u".F.";
}

bool isLiteral(const QString& type, const QString& text, ValuesGo go) {
    if (type == u"N")
        return isNumberLiteral(text);
    if (type == u"D")
        return isDateLiteral(text);
    if (type == u"L")
        return isLogicalLiteral(text);
    return go == ValuesGo::Bound || !text.contains(u'"');
}

/// The message that refuses a value of the type that is not a literal of it.
int notALiteral(const QString& type) {
    // 7 serves both a logical value that is neither `.T.` nor `.F.` and a text that holds a quote.
    if (type == u"N")
        return 5;
    return type == u"D" ? 6 : 7;
}

/// An empty value may stand for a text or a date, where it means the empty one.
int refusalOfItem(const QString& type, const QString& text, ValuesGo go) {
    if (text.isEmpty())
        return type == u"N" || type == u"L" ? notALiteral(type) : 0;
    return isLiteral(type, text, go) ? 0 : notALiteral(type);
}

bool isAbove(const QString& type, const QString& lower, const QString& upperBound) {
    // Empty bounds are settled before anything is parsed. A filled lower bound is above an empty
    // upper one, except for dates, where the empty end is let through.
    if (lower.isEmpty() || upperBound.isEmpty())
        return !lower.isEmpty() && upperBound.isEmpty() && type != u"D";
    // The dereferences here and below rely on `refusalOfItem` having accepted both bounds first.
    if (type == u"N")
        return *Decimal::parse(lower) > *Decimal::parse(upperBound);
    if (type == u"D")
        return *czech::parseDate(lower) > *czech::parseDate(upperBound);
    if (type == u"L")
        return upper(lower) == u".T." && upper(upperBound) == u".F.";
    return compareText(lower, upperBound) > 0;
}

/// Texts are compared as typed; a number or a date with blanks around it is the same number or date.
QString boundAsTyped(const QString& type, const QString& part) {
    return type == u"C" || type == u"U" ? part : part.trimmed();
}

int refusalOfRange(const QString& type, const QString& value, ValuesGo go) {
    // For numbers, `1, 5` gives 0, `5,1` gives 8, and `5` or `5,` gives 5, because the empty upper
    // bound is refused as an item first. A lone text `A` gets that far and gives 8 for the missing
    // comma.
    const qsizetype comma = value.indexOf(u',');
    const QString lower = boundAsTyped(type, comma < 0 ? value : value.left(comma));
    const QString upperBound = boundAsTyped(type, comma < 0 ? QString() : value.mid(comma + 1));
    if (const int refusal = refusalOfItem(type, lower, go))
        return refusal;
    // A second comma would make a third argument of BETWEEN, which no row can satisfy.
    if (upperBound.contains(u','))
        return 8;
    if (const int refusal = refusalOfItem(type, upperBound, go))
        return refusal;
    return comma < 0 || isAbove(type, lower, upperBound) ? 8 : 0;
}

int refusalOfList(const QString& type, const QString& value, ValuesGo go) {
    // The first refused item decides. Empty items count too: `1,,2` is refused for numbers, while
    // `A,,B` passes for texts.
    for (const QString& item : value.split(u',')) {
        if (const int refusal = refusalOfItem(type, item.trimmed(), go))
            return refusal;
    }
    return 0;
}

} // namespace

int refusalOf(const QString& type, const QString& kind, const QString& value, ValuesGo go) {
    const QString typed = upper(type.trimmed());
    const QString how = kind.trimmed();
    if (how == QLatin1String(rangeKind))
        return refusalOfRange(typed, value.trimmed(), go);
    if (how == QLatin1String(listKind))
        return refusalOfList(typed, value.trimmed(), go);
    // Whatever is neither a range nor a list, `OBSAH` included, is checked as one value.
    return refusalOfItem(typed, value.trimmed(), go);
}

Value typedValue(const QString& type, const QString& value) {
    const QString text = value.trimmed();
    // Unlike `refusalOf`, this compares the type as it comes, so a caller must pass it trimmed and
    // in capitals; any other type ends as text.
    if (type == u"N")
        return czech::parseNumber(text).value_or(Decimal(0));
    if (type == u"D")
        return czech::parseDate(text).value_or(Date());
    if (type == u"L")
        return Value(upper(text) == u".T.");
    return text;
}

} // namespace tavelorn
