#include "documents/posting/asset_term.h"

namespace tavelorn {

DepreciationTerm folded(DepreciationTerm term) {
    return {term.days, term.months % 12, term.years + term.months / 12};
}

Date termEnd(Date inUse, const DepreciationTerm& term) {
    return inUse.addMonths(12 * term.years + term.months) + term.days;
}

std::optional<DepreciationTerm> termBetween(Date inUse, Date end) {
    if (inUse > end)
        return std::nullopt;
    const Date from = inUse + 1;
    const Date to = end + 1;
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    if (from.addMonths(months) > to)
        --months;
    return DepreciationTerm{to - from.addMonths(months), months % 12, months / 12};
}

} // namespace tavelorn
