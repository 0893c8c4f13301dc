/*
 * Turns the values of report criteria into pieces of condition text. literalOf wraps a value in
 * the delimiters of its type. transformed and substituteBrackets both evaluate formulas that come
 * from a definition: the first works on one value, the second on each bracketed part of a
 * condition, copying the text around the brackets as it stands. No state is kept between calls.
 */
#include "output/generator/criteria.h"

#include "handles/syspol.h"
#include "platform/formula/formula.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <QRegularExpression>

namespace tavelorn {

bool isVariableRow(const Record& criterion) {
    return criterion[syspol::sestpol].startsWith(u'_');
}

QString openingDelimiter(const QString& type) {
    if (type == u"D")
        return "{";
    return type == u"C" || type == u"U" ? "\"" : QString();
}

QString closingDelimiter(const QString& type) {
    if (type == u"D")
        return "}";
    return type == u"C" || type == u"U" ? "\"" : QString();
}

QString literalOf(const QString& type, const QString& value) {
    if (value.isEmpty() && type == u"N")
        return "0";
    if (value.isEmpty() && type == u"L")
        return ".F.";
    // Empty texts and dates come out as bare delimiters, so type D gives {}. Types other than C, U
    // and D get none: 15 of type N stays 15.
    return openingDelimiter(type) + value + closingDelimiter(type);
}

QString transformed(const QString& transform, const QString& value) {
    if (transform.trimmed().isEmpty())
        return value;
    // A definition that quotes the placeholder meant the value as a text all the same.
    QString formula = transform.trimmed();
    // The quoted forms go first. Were the bare & replaced before them, '&' would become '_hodnota'
    // in quotes, a text constant instead of the variable.
    for (const char* quoted : {"'&'", "\"&\"", "[&]"})
        formula.replace(QLatin1String(quoted), "_hodnota");
    formula.replace(u'&', "_hodnota");
    const Value result = Formula(formula).with("_hodnota", value).evaluate();
    return result.is(ValueType::Text) ? result.text() : result.toDisplay();
}

QString substituteBrackets(const QString& condition) {
    QString result;
    qsizetype from = 0;
    while (from < condition.size()) {
        const qsizetype open = condition.indexOf(u'[', from);
        if (open < 0) {
            result += condition.mid(from);
            break;
        }
        result += condition.mid(from, open - from);
        const qsizetype close = condition.indexOf(u']', open + 1);
        if (close < 0)
            break; // an unclosed bracket takes the rest of the text with it
        const Value value = Formula(condition.mid(open + 1, close - open - 1)).evaluate();
        // Numbers lose their decimals and are padded to a fixed width: 42.3 gives 42, padded on
        // the left to ten characters.
        if (value.is(ValueType::Text))
            result += value.text();
        else if (value.is(ValueType::Date))
            result += czech::date(value.date());
        else if (value.is(ValueType::Number))
            result += paddedLeft(QString::number(value.number().rounded(0).toInt()), 10);
        else
            result += value.toDisplay();
        from = close + 1;
    }
    return result;
}

} // namespace tavelorn
