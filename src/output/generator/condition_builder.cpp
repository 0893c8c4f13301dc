/*
 * Turns the criteria rows of a report into a condition text, a key for noticing changes, and
 * readable lines for print. In genpodm a variable row sets a variable and adds nothing to the
 * text, while each other visited row becomes one term, and the terms are joined to the base
 * condition by .AND. A criterion may be split over adjacent rows, numbered by dilci from 1, with 0
 * for an unsplit one; the functions therefore depend on the order of the rows. genpodm also writes
 * session and variable state, which the other functions leave alone.
 */
#include "output/generator/condition_builder.h"

#include "core/context/session.h"
#include "handles/syspol.h"
#include "output/generator/criteria.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

constexpr int valuesPerCall = 20;

QString trimmedValue(const Record& row) {
    return row[syspol::vyber].trimmed();
}

QString kindOf(const Record& row) {
    return row[syspol::typzprac].trimmed();
}

QString typeOf(const Record& row) {
    return upper(row[syspol::typvyber].trimmed());
}

bool isRangeOrList(const QString& kind) {
    return kind == QLatin1String(rangeKind) || kind == QLatin1String(listKind);
}

/// Whether the walk of the criteria visits the row: every variable row, and each ticked criterion once.
bool isVisited(const Record& row) {
    return isVariableRow(row) || (row[syspol::zpracovat] && row[syspol::dilci] <= 1);
}

/// The parts of the split criterion that begins at `first`: the rows after it with the same field.
std::vector<const Record*> partsFrom(const std::vector<Record>& criteria, std::size_t first) {
    // The run ends at another field or at a row with dilci 0 or 1, which begins a new criterion:
    // for one field, parts 1, 2, 3, 1 give three parts here. The pointers refer into `criteria`,
    // which must outlive them unchanged.
    std::vector<const Record*> parts{&criteria[first]};
    for (std::size_t next = first + 1; next < criteria.size(); ++next) {
        const Record& row = criteria[next];
        if (row[syspol::sestpol] != criteria[first][syspol::sestpol] || row[syspol::dilci] <= 1)
            break;
        parts.push_back(&row);
    }
    return parts;
}

/// The parts' values joined, from the first on, as long as each is ticked and compares.
QString joinedValue(const std::vector<const Record*>& parts, bool transforming) {
    QString joined;
    for (const Record* part : parts) {
        // A gap ends the value: with "50" ticked, the second part unticked and "7" ticked, the
        // result is "50".
        if (!(*part)[syspol::zpracovat] || isRangeOrList(kindOf(*part)))
            break;
        joined +=
            transforming ? transformed((*part)[syspol::kodovani], trimmedValue(*part)) : trimmedValue(*part);
    }
    return joined;
}

// Splits at the first comma and closes and reopens the delimiters around it: with quotes, 10,20
// gives BETWEEN(field,"10","20"). Without a comma indexOf gives -1, left and mid both return the
// whole text, and the range runs from the value to itself.
QString rangeTerm(const QString& field, const QString& type, const QString& value) {
    const QString close = closingDelimiter(type), open = openingDelimiter(type);
    const qsizetype comma = value.indexOf(u',');
    const QString bounds = value.left(comma) + close + "," + open + value.mid(comma + 1);
    return "BETWEEN(" + field + "," + open + bounds + close + ")";
}

QString term(const Record& row, const QString& value, const ConditionSources& sources) {
    const QString field = fieldExpression(row, sources);
    const QString type = typeOf(row), kind = kindOf(row);
    QString result;
    if (kind == QLatin1String(rangeKind))
        result = rangeTerm(field, type, value);
    else if (kind == QLatin1String(listKind))
        result = "INLIST(" + field + "," + retlist(row, value, sources) + ")";
    else if (kind == QLatin1String(containsKind))
        result = "AT(" + (type == u"C" || type == u"U" ? "\"" + value + "\"" : value) + "," + field + ")!=0";
    else
        result = field + QString(kind).remove(u' ') + literalOf(type, value);
    // .OR. binds weaker than the .AND. that joins the terms, so a list that needed a second INLIST
    // has to be bracketed to stay one term.
    if (kind == QLatin1String(listKind) && result.contains(").OR.INLIST("))
        result = "(" + result + ")";
    return row[syspol::negace] ? "!(" + result + ")" : result;
}

/// The value of a comparison, transformed. A transform that gave a text its closing quote would end the
/// literal early and let the rest be read as a condition.
QString comparedValue(const Record& row, const QString& value) {
    const QString type = typeOf(row);
    if ((type == u"C" || type == u"U") && value.contains(u'"'))
        throw Error("Transformační klíč položky " + row[syspol::nazev].trimmed() + " dal text s uvozovkami.");
    return value;
}

void setVariable(const Record& row) {
    const QString name = row[syspol::sestpol].trimmed();
    // The detail level is kept in the session and not among the public variables. An unticked row
    // means 10; a ticked one gives the number its value begins with.
    if (upper(name) == u"_UROVENDET") {
        session()._urovendetailu =
            row[syspol::zpracovat] ? czech::leadingNumber(trimmedValue(row)).toInt() : 10;
        return;
    }
    variables::release(name);
    const QString type = typeOf(row);
    // An unticked or blank row still publishes its variable, with the typed value of an empty
    // text, so the name exists after the walk either way.
    const bool given = row[syspol::zpracovat] && !trimmedValue(row).isEmpty();
    const QString value = given ? transformed(row[syspol::kodovani], trimmedValue(row)) : QString();
    variables::publish({name, typedValue(type, value)});
}

/// Posting date or VAT date: a VAT report over a period that ends on 31.3.2011 or later selects by the VAT
/// date of the lines.
QString switchedToVatDate(const QString& criteria) {
    // Isolates the date term: leading terms are dropped, five characters of ".AND." included,
    // until DATUM comes before the next conjunction, and the tail is cut off. From
    // A=1.AND.DATUM<={31.3.2011}.AND.B=2 this leaves DATUM<={31.3.2011}.
    QString dateTerm = criteria;
    for (qsizetype conjunction = dateTerm.indexOf(".AND.");
         conjunction >= 0 && conjunction < dateTerm.indexOf("DATUM"); conjunction = dateTerm.indexOf(".AND."))
        dateTerm = dateTerm.mid(conjunction + 5);
    if (const qsizetype end = dateTerm.indexOf(".AND."); end >= 0)
        dateTerm = dateTerm.left(end);
    // Reads the date in the given pair of braces, counted from 1; a missing pair or an unreadable
    // date gives an empty Date.
    const auto dateIn = [&dateTerm](int which) {
        qsizetype open = -1;
        for (int brace = 0; brace < which; ++brace)
            open = dateTerm.indexOf(u'{', open + 1);
        const qsizetype close = dateTerm.indexOf(u'}', open + 1);
        return open < 0 || close < 0
                   ? Date()
                   : czech::parseDate(dateTerm.mid(open + 1, close - open - 1)).value_or(Date());
    };
    // A term without an upper bound counts as reaching the end of the working year. "<=" must be
    // tested before "<", which it contains. DATUM<{1.4.2011} gives the limit 31.3.2011 and so
    // still switches.
    Date limit(session().gdatum.year(), 12, 31);
    if (dateTerm.contains("<="))
        limit = dateIn(1);
    else if (dateTerm.contains("<"))
        limit = dateIn(1) - 1;
    else if (dateTerm.contains("BETWEEN"))
        limit = dateIn(2);
    if (limit < Date(2011, 3, 31) || criteria.contains("ODKAZD"))
        return criteria;
    // The replacement reaches each DATUM in the criteria, not just the term examined above.
    return QString(criteria).replace("DATUM", "ODKAZD");
}

} // namespace

QString fieldExpression(const Record& criterion, const ConditionSources& sources) {
    QString expression = criterion[syspol::ivyraz].trimmed();
    if (expression.isEmpty())
        return criterion[syspol::sestpol];
    return expression.replace(u'@', sources.rela1).replace(u'#', sources.rela2);
}

QString baseCondition(const ConditionSources& sources) {
    QString base = sources.zaklpodm.trimmed();
    if (base.startsWith(u'=')) {
        const Value value = Formula(base.mid(1)).evaluate();
        base = value.is(ValueType::Text) ? value.text().trimmed() : value.toDisplay();
    }
    // This comes after the evaluation, so the marks in a formula's result are replaced too, while
    // the formula itself is evaluated with them unreplaced.
    return base.replace(u'@', sources.rela1).replace(u'#', sources.rela2);
}

// Ticked rows count here whatever their dilci, so a change in a later part changes the key. The
// transform, the field expression and the base condition are not in it: a change to these alone
// leaves the key equal.
QString genklic(const std::vector<Record>& criteria) {
    QString key;
    for (const Record& row : criteria) {
        if (row[syspol::zpracovat])
            key += row[syspol::sestpol] + kindOf(row) + trimmedValue(row) + (row[syspol::negace] ? "T" : "F");
    }
    return key;
}

QString genpodm(const std::vector<Record>& criteria, const ConditionSources& sources) {
    // The base is evaluated before the walk, so a formula in it is computed before this run's
    // variables are published.
    const QString base = baseCondition(sources);
    // 0 remains when the criteria have no _UROVENDET row, which differs from the 10 of an unticked
    // one.
    session()._urovendetailu = 0;
    QStringList terms;
    for (std::size_t index = 0; index < criteria.size(); ++index) {
        const Record& row = criteria[index];
        if (!isVisited(row))
            continue;
        if (isVariableRow(row)) {
            setVariable(row);
        } else if (isRangeOrList(kindOf(row)) || kindOf(row) == QLatin1String(containsKind)) {
            // These kinds take the row's own value, neither transformed nor joined with further
            // parts.
            terms << term(row, trimmedValue(row), sources);
        } else if (row[syspol::dilci] == 0) {
            terms << term(row, comparedValue(row, transformed(row[syspol::kodovani], trimmedValue(row))),
                          sources);
        } else {
            // Each part is transformed by its own row's key before joining, and the criterion
            // gives a single comparison: parts 50 and 1 test the field against 501.
            terms << term(row, comparedValue(row, joinedValue(partsFrom(criteria, index), true)), sources);
        }
    }
    QString criteriaPart = terms.join(".AND.");
    // The test needs the raw base, because the evaluated one no longer shows the call.
    if (upper(sources.zaklpodm.trimmed()).startsWith("=KLICDPH()") && upper(criteriaPart).contains("DATUM"))
        criteriaPart = switchedToVatDate(criteriaPart);
    return base.isEmpty() || criteriaPart.isEmpty() ? base + criteriaPart : base + ".AND." + criteriaPart;
}

QString retlist(const Record& criterion, const QString& value, const ConditionSources& sources) {
    const QString type = typeOf(criterion);
    QString arguments;
    const QStringList items = value.split(u',');
    for (qsizetype index = 0; index < items.size(); ++index) {
        // The caller opens the first INLIST and closes the last; this text holds just what lies
        // between. Indexes 20 and 40 start new calls, so 45 values give calls of 20, 20 and 5. An
        // empty item still counts as a value.
        if (index > 0)
            arguments += index % valuesPerCall == 0
                             ? ").OR.INLIST(" + fieldExpression(criterion, sources) + ","
                             : QString(",");
        const QString item = items[index].trimmed();
        arguments +=
            item.isEmpty() ? literalOf(type, item) : openingDelimiter(type) + item + closingDelimiter(type);
    }
    return arguments;
}

QString genvyberpodm(const std::vector<Record>& criteria) {
    QString lines;
    for (std::size_t index = 0; index < criteria.size(); ++index) {
        const Record& row = criteria[index];
        if (!row[syspol::zpracovat] || row[syspol::dilci] > 1)
            continue;
        // setVariable pays no heed to a negation of the detail level, so the printed line doesn't
        // show one.
        const bool negated = row[syspol::negace] && upper(row[syspol::sestpol].trimmed()) != u"_UROVENDET";
        // The parts are joined untransformed, so the heading shows the values as they stand in the
        // rows, with one line for a split criterion.
        const QString value = row[syspol::dilci] == 0 || isRangeOrList(kindOf(row))
                                  ? trimmedValue(row)
                                  : joinedValue(partsFrom(criteria, index), false);
        lines +=
            (negated ? "NE " : "") + row[syspol::nazev].trimmed() + " " + kindOf(row) + " " + value + "|";
    }
    return lines;
}

} // namespace tavelorn
