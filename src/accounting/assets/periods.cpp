/*
 * Counts the days, months or years between two dates and tells whether two dates lie in the same
 * or in ordered accounting periods. Mode "C" of POCETOBDOBI counts finished periods, any other
 * mode also the one begun. JESPOLOBD takes the period from the firm's row and leaves the decision
 * to samePeriod, which falls back to calendar years when no period is set.
 */
#include "accounting/assets/depreciation.h"

#include "core/context/shared_tables.h"
#include "handles/symain.h"

namespace tavelorn {
namespace {

/// Months from `first` onward, a month at a time, whose last day is not after `to`.
int wholeMonthsFrom(Date first, Date to) {
    int count = 0;
    // The day of first is dropped: from 15 January to 31 March gives 3, to 30 March gives 2.
    for (Date month = first.firstOfMonth(); month.lastOfMonth() <= to; month = month.addMonths(1))
        ++count;
    return count;
}

/// Years from `first` onward whose 31 December is not after `to`.
int wholeYearsFrom(int first, Date to) {
    int count = 0;
    for (int year = first; Date(year, 12, 31) <= to; ++year)
        ++count;
    return count;
}

} // namespace

AccountingYear AccountingYear::around(Date date) const {
    if (isSet())
        return *this;
    return {Date(date.year(), 1, 1), Date(date.year(), 12, 31)};
}

int POCETOBDOBI(Date from, Date to, const QString& unit, const QString& mode) {
    // An empty date starts or ends nothing; counting from it would walk from the year 0.
    if (from.isEmpty() || to.isEmpty())
        return 0;
    const bool finished = mode == "C";
    // 1 to 31 January is 30 days in mode "C" and 31 otherwise.
    if (unit == "D")
        return finished ? to - from : to - from + 1;
    if (unit == "M") {
        // A month begun after its first day is left out: 15 January to 31 March gives 2.
        if (finished)
            return wholeMonthsFrom(from.day() == 1 ? from : from.firstOfMonth().addMonths(1), to);
        // Dates within one month give 0. Otherwise the starting month counts as one: 15 January to
        // 31 March gives 3.
        if (from.year() == to.year() && from.month() == to.month())
            return 0;
        return 1 + wholeMonthsFrom(from.firstOfMonth().addMonths(1), to);
    }
    if (unit == "R") {
        if (finished)
            return wholeYearsFrom(from.month() == 1 && from.day() == 1 ? from.year() : from.year() + 1, to);
        if (from.year() == to.year())
            return 0;
        return 1 + wholeYearsFrom(from.year() + 1, to);
    }
    return 0;
}

bool samePeriod(const AccountingYear& period, Date first, Date second, const QString& comparison) {
    if (comparison.isEmpty() || comparison == "=")
        return period.isSet() ? period.holds(first) && period.holds(second) : first.year() == second.year();
    // With a set period, first must lie in it and second be no later, or first must lie past its
    // end. Without one, only the years are compared.
    if (comparison == ">=")
        return period.isSet() ? (period.holds(first) && second <= first) || first > period.end
                              : first.year() >= second.year();
    if (comparison == ">")
        return period.isSet() ? period.holds(first) && second < period.start : first.year() > second.year();
    return false;
}

bool JESPOLOBD(Date first, Date second, const QString& comparison) {
    const Record firm = firmRow();
    return samePeriod({firm[symain::startdat], firm[symain::enddat]}, first, second, comparison);
}

} // namespace tavelorn
