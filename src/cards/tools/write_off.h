#pragma once

#include "platform/values/value.h"
#include "stock/audit/write_off_audit.h"

#include <vector>

namespace tavelorn {

/// The day that a write-off of the period `from`..`to` is booked on. Within one month (the month numbers
/// are compared, whatever the years) it is the month's last day; across months the last day itself when
/// it is after the 15th, else the last day of the month before, so that a period that has barely begun its
/// last month is booked into the one before.
Date writeOffDate(Date from, Date to);

/// `total` shared in proportion to `weights`, each share the whole total's part rounded to three decimals on
/// its own, and the last share with a weight what the others leave of the total, so that the shares add up to
/// it; none goes below 0 or above what is left. A weight of 0 gets 0, and with no weight at all nothing is
/// shared.
std::vector<Decimal> sharesOf(const Decimal& total, const std::vector<Decimal>& weights);

/// The same with each share taken of what is left in proportion to what is left of the weights, as a count
/// that lowers its pool with each share does; the last share with a weight is again exactly the rest.
std::vector<Decimal> sharesOfWhatIsLeft(const Decimal& total, const std::vector<Decimal>& weights);

/// Each share the whole total's part rounded to three decimals on its own, the rounding's remainder left
/// unshared.
std::vector<Decimal> roundedShares(const Decimal& total, const std::vector<Decimal>& weights);

} // namespace tavelorn
