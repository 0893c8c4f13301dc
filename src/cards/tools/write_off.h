#pragma once

#include "platform/values/value.h"

#include <vector>

namespace tavelorn {

/// The day that a write-off of the period `from`..`to` is booked on. Within one month (the month numbers
/// are compared, whatever the years) it is the month's last day; across months the last day itself when
/// it is after the 15th, else the last day of the month before, so that a period that has barely begun its
/// last month is booked into the one before.
Date writeOffDate(Date from, Date to);

/// `total` shared in proportion to `weights`, each share rounded to three decimals. Each share is taken of
/// what is left in proportion to what is left of the weights, so that the last share with a weight is
/// exactly the rest: the shares always add up to the total, and none goes below 0 or above what was left.
/// A weight of 0 gets 0, and with no weight at all nothing is shared.
std::vector<Decimal> sharesOf(const Decimal& total, const std::vector<Decimal>& weights);

/// Appends the line of one stock-taking run to the plant's audit log INVSTDAT.TXT in the start folder,
/// which begins with a line break: the user's login padded to its width, today's date, `kind` ("ODPIS
/// SITO"), the two days of the period and the location, parted by blanks, dates as 31.03.2026.
void appendWriteOffAudit(const QString& kind, Date from, Date to, const QString& location);

/// The same for a stock-taking of one day at a location: the day once, then the location.
void appendDayAudit(const QString& kind, Date day, const QString& location);

/// The same for a run over the period that is not of one location.
void appendPeriodAudit(const QString& kind, Date from, Date to);

/// The audit log's path.
QString writeOffAuditFile();

} // namespace tavelorn
