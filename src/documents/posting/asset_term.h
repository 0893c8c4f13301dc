#pragma once

#include "platform/values/date.h"

#include <optional>

namespace tavelorn {

/// The accounting depreciation term of a card: days, months and years.
struct DepreciationTerm {
    int days = 0;
    int months = 0;
    int years = 0;

    auto operator<=>(const DepreciationTerm&) const = default;
};

/// Months above 11 moved into whole years.
DepreciationTerm folded(DepreciationTerm term);
/// The end of the term from the date of putting into use: years and months first, a month past December
/// carried into the year, then days.
Date termEnd(Date inUse, const DepreciationTerm& term);
/// The term from the date of putting into use to the end date: the calendar difference of the days after
/// each, in whole years, then months, then days. Nothing when the end is before the start.
std::optional<DepreciationTerm> termBetween(Date inUse, Date end);

} // namespace tavelorn
