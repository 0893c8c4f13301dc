#include "accounting/assets/depreciation.h"

#include "documents/posting/asset_values.h"
#include "pricing/amounts/rounding.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// The stretch of one run: from the last depreciation, or from putting into use, up to the date.
struct Stretch {
    Date start;
    Date date;
    QString unit;
    QString mode;
    /// What the card may still lose: the residual value less the target value.
    Decimal room;
    AmountRounding rounding;

    Decimal rounded(Decimal amount) const { return ZAOKR(amount, rounding.places, rounding.mode); }
    Decimal capped(Decimal amount) const { return std::min(amount, room); }
    int periods(Date from, Date to) const { return POCETOBDOBI(from, to, unit, mode); }
};

/// The periods elapsed since the start, counted by month ends; a first run that counts started periods always
/// takes at least one.
int elapsed(const Record& card, const Stretch& run) {
    const int count = run.periods(run.start.lastOfMonth(), run.date.lastOfMonth());
    if (count == 0 && run.mode != "C" && Date(card[ucmevi::datlodp]).isEmpty())
        return 1;
    return count;
}

Decimal remainingValue(const Record& card, const Stretch& run) {
    const Date end = card[ucmevi::datuodp];
    if (run.date >= end)
        return run.room;
    const int remaining = run.periods(run.start.lastOfMonth(), end.lastOfMonth());
    if (remaining == 0)
        return 0;
    return run.rounded(run.room * elapsed(card, run) / remaining);
}

Decimal acquisitionValue(const Record& card, const Stretch& run) {
    const int term =
        run.periods(Date(card[ucmevi::datuved]).lastOfMonth(), Date(card[ucmevi::datuodp]).lastOfMonth());
    if (term == 0)
        return 0;
    const Decimal share = (netAcquisition(card) - card[ucmevi::cilcena]) * elapsed(card, run) / term;
    return run.capped(run.rounded(std::max(share, Decimal())));
}

Decimal fixedAmount(const Record& card, const Stretch& run) {
    return run.capped(run.rounded(card[ucmevi::odpis] * run.periods(run.start, run.date)));
}

/// Spreads the year's tax depreciation over the periods of the year.
Decimal byTax(const Record& card, const Stretch& run, const AssetBooks& books) {
    const AccountingYear year = books.period.around(run.date);
    const Decimal annual = taxDepreciation(card, year.end, books, run.rounding);
    if (annual <= 0)
        return annual;
    const Date inUse = card[ucmevi::datuved];
    const bool newThisYear = samePeriod(books.period, run.date, inUse);
    const Decimal posted = card[ucmevi::ucodp];
    if (run.periods(newThisYear ? inUse : year.start, year.end) <= 1) {
        // A year of one period is due whole once a period has passed; in the year of use, which counts no
        // whole period, it is due at the year's end, so that the books claim what the tax does.
        const bool due = run.date >= year.end || run.periods(run.start, run.date) > 0;
        return due ? run.capped(run.rounded(annual + card[ucmevi::ucoprobr])) : Decimal();
    }
    if (run.date >= year.end)
        return run.capped(annual - posted);
    if (annual <= posted)
        return 0;
    // A card older than the year that was never depreciated counts from the year's start, which is what its
    // annual amount covers.
    const Date lastRun = card[ucmevi::datlodp];
    const int done = newThisYear ? run.periods(run.start, run.date)
                                 : run.periods(lastRun.isEmpty() ? year.start : lastRun, run.date);
    const int whole = newThisYear ? run.periods(inUse, year.end) : run.periods(year.start, year.end);
    if (done == whole)
        return run.capped(annual);
    return whole == 0 ? Decimal() : run.capped(run.rounded(annual * done / whole));
}

} // namespace

Decimal accountingDepreciation(const Record& card, Date date, const QString& mode, const AssetBooks& books,
                               const AmountRounding& rounding) {
    if (date.isEmpty())
        return 0;
    const Date lastRun = card[ucmevi::datlodp];
    const Date inUse = card[ucmevi::datuved];
    const Decimal residual = accountingResidual(card);
    const Decimal target = card[ucmevi::cilcena];
    if (lastRun >= date || inUse >= date || residual <= target)
        return 0;
    const Stretch run{
        .start = lastRun.isEmpty() ? inUse : lastRun,
        .date = date,
        .unit = card[ucmevi::typodp],
        .mode = inUse > lastRun ? mode : QStringLiteral("C"),
        .room = residual - target,
        .rounding = rounding,
    };
    const QString method = card[ucmevi::zpodp];
    if (method == "LIN")
        return remainingValue(card, run);
    if (method == "NAV")
        return acquisitionValue(card, run);
    if (method == "PEV")
        return fixedAmount(card, run);
    return byTax(card, run, books);
}

} // namespace tavelorn
