/*
 * Works out a date period from the text of a filter and keeps the column lists of built results.
 * periodOfRange and periodOfOperator cut the filter at .AND., take out the clause that mentions
 * the date field, read its braced dates through literalIn and join the other clauses again. The
 * column lists live in one map for the whole program, which setBuiltColumns fills and removeResult
 * empties alias by alias.
 */
#include "output/generator/report_data.h"

#include "core/context/session.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <map>

namespace tavelorn {
namespace {

const QString conjunction = ".AND.";

/// The n-th date literal of a clause, from 1; the empty date when there is none.
Date literalIn(const QString& clause, int which) {
    // Starting at -1 lets the first search begin at position 0. For the second literal of
    // BETWEEN(D,{a},{b}) open goes from -1 to 10 and then to 14, and the text up to the next
    // closing brace is parsed. Text that is no date gives the empty date, like a missing brace.
    qsizetype open = -1;
    for (int brace = 0; brace < which; ++brace) {
        open = clause.indexOf(u'{', open + 1);
        if (open < 0)
            return {};
    }
    const qsizetype close = clause.indexOf(u'}', open + 1);
    return close < 0 ? Date() : czech::parseDate(clause.mid(open + 1, close - open - 1)).value_or(Date());
}

QString joined(const QString& first, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + conjunction + second;
}

QString withoutLeadingConjunction(QString text) {
    text = text.trimmed();
    return text.startsWith(conjunction, Qt::CaseInsensitive) ? text.mid(conjunction.size()) : text;
}

} // namespace

bool selectBuiltResult(const QString& alias) {
    if (!workAreas::find(alias))
        return false;
    workAreas::select(alias);
    return true;
}

namespace {

/// By the alias in upper case, as work areas know it.
std::map<QString, std::vector<BuiltColumn>>& builtColumnsByAlias() {
    static std::map<QString, std::vector<BuiltColumn>> columns;
    return columns;
}

} // namespace

void removeResult(const QString& alias) {
    // The columns go even when the result is no longer open, so a later result under the same
    // alias does not inherit them.
    builtColumnsByAlias().erase(alias.toUpper());
    if (workAreas::find(alias))
        registry().call("RmDoc", {alias});
}

void setBuiltColumns(const QString& alias, std::vector<BuiltColumn> columns) {
    builtColumnsByAlias()[alias.toUpper()] = std::move(columns);
}

const std::vector<BuiltColumn>& builtColumns(const QString& alias) {
    static const std::vector<BuiltColumn> none;
    // A lookup with operator[] would add an empty entry for an unknown alias. The reference handed
    // back holds until the alias's columns are set again or removed.
    const auto found = builtColumnsByAlias().find(alias.toUpper());
    return found == builtColumnsByAlias().end() ? none : found->second;
}

FilterPeriod periodOfRange(const QString& filter, const QString& field, Date defaultStart, Date defaultEnd) {
    FilterPeriod period;
    QString text = filter;
    if (!text.contains(field, Qt::CaseInsensitive)) {
        period.start = defaultStart;
        period.end = defaultEnd;
        period.dateClause = field + ">{" + czech::date(defaultStart) + "}";
        period.remaining = filter;
        return period;
    }
    // Moves the clauses before the field's own into remaining. With A=1.AND.DATUM>={x}.AND.B=2 the
    // first pass finds .AND. at 3, before the field at 8, and moves A=1; the next finds it behind
    // the field and stops, so text now begins with the date clause.
    for (qsizetype next = text.indexOf(conjunction, 0, Qt::CaseInsensitive);
         next >= 0 && next < text.indexOf(field, 0, Qt::CaseInsensitive);
         next = text.indexOf(conjunction, 0, Qt::CaseInsensitive)) {
        period.remaining = joined(period.remaining, text.left(next));
        text = text.mid(next + conjunction.size());
    }
    const qsizetype end = text.indexOf(conjunction, 0, Qt::CaseInsensitive);
    period.dateClause = end < 0 ? text : text.left(end);
    if (end >= 0)
        period.remaining = joined(period.remaining, text.mid(end + conjunction.size()));
    period.start = literalIn(period.dateClause, 1);
    period.end = literalIn(period.dateClause, 2);
    // A one-sided criterion leaves one literal: it bounds the period on the side that it compares.
    if (period.end.isEmpty()) {
        const bool below = period.dateClause.contains(u'<');
        // The end takes the literal out of start before the next line overwrites start.
        period.end = below ? period.start : defaultEnd;
        period.start = below ? defaultStart : period.start;
    }
    return period;
}

FilterPeriod periodOfOperator(const QString& filter, const QString& field, Date defaultEnd) {
    FilterPeriod period;
    const QString text = upper(filter.trimmed());
    const QString name = upper(field);
    const Date today = session().gdatum;
    const Date newYear(today.year(), 1, 1);
    const qsizetype at = text.indexOf(name);
    if (at < 0) {
        period = {.start = newYear, .end = today, .dateClause = {}, .remaining = text};
        return period;
    }
    const qsizetype after = text.indexOf(conjunction, at);
    const qsizetype before = text.lastIndexOf(conjunction, at);
    // Without a conjunction on a side the clause reaches to that end of the text. In
    // A=1.AND.DATUM>{x}.AND.B=2 the cut runs from 3 to the second .AND., and what remains is
    // joined as A=1.AND.B=2.
    const qsizetype from = before < 0 ? 0 : before;
    const qsizetype to = after < 0 ? text.size() : after;
    period.dateClause = withoutLeadingConjunction(text.mid(from, to - from));
    period.remaining =
        joined(text.left(from).trimmed(), withoutLeadingConjunction(after < 0 ? QString() : text.mid(after)));
    // A reference into period itself: each branch below builds a whole new FilterPeriod from it
    // before assigning, so the clause is still intact when it is copied.
    const QString& clause = period.dateClause;
    const Date literal = literalIn(clause, 1);
    // The two-character operators are tested before the one-character ones that they contain. A
    // strict comparison moves the bound by a day: a clause with < ends the period on the day
    // before its literal, one with > starts it on the day after.
    if (clause.contains("<="))
        period = {newYear, literal, clause, period.remaining};
    else if (clause.contains("<"))
        period = {newYear, literal - 1, clause, period.remaining};
    else if (clause.contains("BETWEEN"))
        period = {literal, literalIn(clause, 2), clause, period.remaining};
    else if (clause.contains(">="))
        period = {literal, defaultEnd, clause, period.remaining};
    else if (clause.contains(">"))
        period = {literal + 1, defaultEnd, clause, period.remaining};
    else
        period = {newYear, defaultEnd, clause, period.remaining};
    return period;
}

} // namespace tavelorn
