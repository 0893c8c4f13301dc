#pragma once

#include "platform/values/date.h"

#include <QString>

namespace tavelorn {

// Every stock-taking and write-off tool of the plants leaves a line of each run in one audit log,
// INVSTDAT.TXT in the start folder. A line begins with a line break, then the user's login padded to its
// width, today's date, the run's kind ("ODPIS SITO") and what it covered, parted by blanks, dates as
// 31.03.2026.

/// The line of a run over the period `from`..`to` at a location.
void appendWriteOffAudit(const QString& kind, Date from, Date to, const QString& location);
/// The line of a stock-taking of one day at a location: the day once, then the location.
void appendDayAudit(const QString& kind, Date day, const QString& location);
/// The line of a run over the period that is not of one location.
void appendPeriodAudit(const QString& kind, Date from, Date to);

/// The audit log's path.
QString writeOffAuditFile();

} // namespace tavelorn
