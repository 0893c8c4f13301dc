#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/date.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavelorn {

/// The last day that a technician's work statement must reach. A date ahead of the working day stands for
/// the working day (or the day before it, while the user may not state the day still in progress), except
/// in December and on a 31st, when the statement goes up to that date itself. An empty date is the working
/// day's: a document not yet dated must not leave an undated statement behind.
Date statementLimit(Date statementDate, Date workingDate, bool mayStateToday);

/// The days of the cost centre's statement still missing up to `limit`, oldest first: from the day after its
/// latest statement, or `limit` alone when the centre has none, when the limit lies before that day, or when
/// `confirmLong` (asked with the number of days over 10) says no. Empty when `limit` is stated already.
std::vector<Date> missingDays(const Cursor& statements, const QString& costCentre, Date limit,
                              const std::function<bool(int days)>& confirmLong);

/// The message of the work statement messages that refuses a day's row, or nothing when it may be stored:
/// a kind of day, the working time of a service day, and a comment for any overtime.
std::optional<int> refusalOf(const Record& day);

/// "Pondělí" … "Neděle".
QString weekdayName(Date day);

} // namespace tavelorn
