/*
 * Helpers with which the book reports read their source table and hand over their result. Rows are
 * copied out under a temporary filter, and the finished table becomes the selected work area under
 * its alias.
 */
#include "reports/books/ledger_source.h"

#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/record.h"
#include "platform/values/text.h"

namespace tavelorn {

Cursor& reportSource() {
    return workAreas::get(workAreas::selected());
}

// A formula built from text alone lacks the values bound to the filter, so they are bound again
// under their names.
Formula clauseOf(const QString& text, const Formula& filter) {
    Formula clause(text);
    for (const auto& [name, value] : filter.boundValues())
        clause = clause.with(name, value);
    return clause;
}

std::vector<Record> rowsMeeting(Cursor& source, const Formula& condition, const QString& tag) {
    const Formula kept = source.filter();
    KeepPlace place(source);
    if (!tag.isEmpty() && source.hasTag(tag))
        source.orderBy(tag);
    // The caller's filter is replaced for the reading and put back afterwards; a tag the table
    // lacks is passed over.
    source.setFilter(condition);
    std::vector<Record> rows;
    for (const Record& row : source.all())
        rows.push_back(row);
    source.setFilter(kept);
    return rows;
}

// Without a complete pair of braces, or with text that is no date, the answer is an empty date.
Date firstDateLiteral(const QString& clause) {
    const qsizetype open = clause.indexOf(u'{');
    const qsizetype close = open < 0 ? -1 : clause.indexOf(u'}', open + 1);
    if (close < 0)
        return {};
    return czech::parseDate(clause.mid(open + 1, close - open - 1)).value_or(Date());
}

Cursor emptyResultOf(const Cursor& source) {
    // Results are read in the order they are written, so keeping the source's tags would only cost each row.
    return makeScratchTable(source.shape()->definition().fields);
}

void publishResult(const QString& alias, Cursor result) {
    result.top();
    workAreas::add(alias, std::move(result));
    workAreas::select(alias);
}

// Text order equals date order: 5 March 2024 gives 20240305, and an empty date gives eight spaces
// to keep the width.
QString dayKey(Date day) {
    return day.isEmpty() ? QString(8, u' ')
                         : zeroPadded(day.year(), 4) + zeroPadded(day.month(), 2) + zeroPadded(day.day(), 2);
}

} // namespace tavelorn
