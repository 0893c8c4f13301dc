#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/date.h"

#include <QString>
#include <vector>

namespace tavelorn {

// What the generators of the books share: the selected table as their source, conditions cut out of its
// filter, and the result that they leave selected.

/// The table that is selected when a generator runs.
Cursor& reportSource();
/// A clause of `filter` as a condition of its own, with the values bound to `filter` still bound.
Formula clauseOf(const QString& text, const Formula& filter);
/// The rows of the source that meet `condition`, which replaces its filter meanwhile, in the order of `tag`
/// where the source has it; the source keeps its place, order and filter.
std::vector<Record> rowsMeeting(Cursor& source, const Formula& condition, const QString& tag = {});
/// The first date literal of a clause as the composed condition writes it, "{1.3.2026}"; the empty date when
/// it has none.
Date firstDateLiteral(const QString& clause);
/// An empty table of the source's structure, for a result.
Cursor emptyResultOf(const Cursor& source);
/// Shares the result under its alias and selects it, on its first row.
void publishResult(const QString& alias, Cursor result);
/// The key of a day in an index: the eight digits of year, month and day.
QString dayKey(Date day);

} // namespace tavelorn
