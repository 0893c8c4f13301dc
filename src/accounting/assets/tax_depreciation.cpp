/*
 * Computes the tax depreciation of one asset card for the year of a given date. taxDepreciation is
 * the way in: it forms the base, returns the card's stored amount if the history already has that
 * year, and otherwise lets isDepreciated turn the card away before yearAmount picks the method
 * from danzp. The result may be halved, is then rounded, and is capped by what is left of the
 * residual value. History, group constants and plan all arrive in books.
 */
#include "accounting/assets/depreciation.h"

#include "documents/posting/asset_values.h"
#include "handles/ucmdhi.h"
#include "handles/ucmevi.h"
#include "handles/ucmkon.h"
#include "pricing/amounts/rounding.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// The years of the history that count for the accelerated method: those with a depreciation, and after a
/// technical improvement only those after its year.
int historyYears(const Record& card, const AssetBooks& books) {
    // With an improvement in 2021 and non-zero rows for 2019 to 2023, only 2022 and 2023 count,
    // giving 2. The improvement year itself is left out, which accelerated makes up for.
    const Date improved = card[ucmevi::datltz];
    return static_cast<int>(std::ranges::count_if(books.history, [&](const Record& year) {
        return !year[ucmdhi::dodp].isZero() && (improved.isEmpty() || year[ucmdhi::rok] > improved.year());
    }));
}

bool hasHistoryOf(const AssetBooks& books, int year) {
    return std::ranges::any_of(books.history, [&](const Record& row) { return row[ucmdhi::rok] == year; });
}

} // namespace

bool disposedWhole(const Record& card, Date date, const AccountingYear& period) {
    return netAcquisition(card).isZero() && samePeriod(period, card[ucmevi::datvyr], date);
}

TaxBase taxBase(const Record& card, Date date, const AccountingYear& period) {
    const Decimal opening = card[ucmevi::doprpoc];
    const Decimal gross = card[ucmevi::ucporpoc] + card[ucmevi::ucporobr];
    // After a whole disposal the net acquisition is zero, so the gross value serves as the base:
    // gross 100,000 and opening depreciation 40,000 give a residual of 60,000.
    if (disposedWhole(card, date, period))
        return {gross, gross - opening};
    // The disposed part takes its share of the opening tax depreciation with it.
    Decimal disposedShare;
    // With gross 100,000, disposed 25,000 and opening 40,000, the share is 10,000; a net entry of
    // 75,000 then leaves a residual of 45,000. The test on gross prevents a division by zero.
    if (card[ucmevi::ucporpoc] != card[ucmevi::ucporvyr] && !gross.isZero())
        disposedShare = ZAOKR(opening * card[ucmevi::ucporvyr] / gross, 0, "N");
    const Decimal entry = netAcquisition(card);
    return {entry, entry - opening + disposedShare};
}

namespace {

bool isDepreciated(const Record& card, Date date, const TaxBase& base, const AssetBooks& books) {
    const Date inUse = card[ucmevi::datuved];
    const Date improved = card[ucmevi::datltz];
    const Decimal target = card[ucmevi::cilcena];
    const QString method = card[ucmevi::danzp];
    // "LIN" needs an end in a later year than the start of use. Any other non-empty method passes
    // here, and a code that yearAmount doesn't know still gives 0 there.
    const bool methodDepreciates =
        method == "LIN" ? card[ucmevi::datudodp].year() > inUse.year() : !method.isEmpty();
    // Requiring a target between zero and the residual value keeps the cap in taxDepreciation from
    // going below zero.
    return base.entry >= 0 && samePeriod(books.period, date, inUse, ">=") && date.year() >= inUse.year() &&
           (improved.isEmpty() || date.year() >= improved.year()) && target >= 0 && target <= base.residual &&
           methodDepreciates && card[ucmevi::danupl] != "NEU" && !card[ucmevi::danprer];
}

Decimal straightLine(const Record& card, Date date, const TaxBase& base, const AssetBooks& books) {
    const AccountingYear year = books.period.around(date);
    const Date inUse = card[ucmevi::datuved];
    const Date end = card[ucmevi::datudodp];
    const QString unit = card[ucmevi::danpres];
    // In the year the term runs out, the whole remainder is taken, so differences from earlier
    // years don't stay on the card.
    if (end < year.end)
        return base.residual;
    const int whole = POCETOBDOBI(inUse, end, unit, "Z");
    if (whole == 0)
        return 0;
    // The term counts the month begun, the yearly share only finished ones. For use from 15 March
    // 2021 to 20 March 2026 in months, whole is 60; with calendar years, 2021 has 9 periods and
    // 2022 has 12. A base of 120,000 gives 18,000 and then 24,000.
    int periods = POCETOBDOBI(year.start, year.end, unit, "C");
    if (samePeriod(books.period, date, inUse))
        periods = POCETOBDOBI(inUse, year.end, unit, "C");
    else if (samePeriod(books.period, date, end))
        periods = POCETOBDOBI(year.start, end, unit, "C");
    return periods * base.entry / whole;
}

Decimal uniform(const Record& card, Date date, const TaxBase& base, const AssetBooks& books) {
    if (!books.constants)
        return 0;
    const Record& group = *books.constants;
    // Starts from the rate after an improvement. The first-year rate takes precedence over it,
    // also when there is no opening depreciation yet; rodal applies to later years without an
    // improvement.
    Decimal rate = group[ucmkon::rozv];
    if (samePeriod(books.period, date, card[ucmevi::datuved]) || card[ucmevi::doprpoc].isZero())
        rate = group[ucmkon::roprv];
    else if (card[ucmevi::datltz].isEmpty())
        rate = group[ucmkon::rodal];
    return base.entry * rate / 100;
}

/// Twice the residual value over the years still left of `coefficient`, or the whole of it once none are
/// left.
Decimal acceleratedRest(Decimal residual, Decimal coefficient, int yearsGone) {
    // Also keeps the divisor positive. A residual of 80,000, coefficient 6 and one year gone give
    // 2 * 80,000 / 5 = 32,000.
    if (coefficient <= yearsGone)
        return residual;
    return 2 * residual / (coefficient - yearsGone);
}

Decimal accelerated(const Record& card, Date date, const TaxBase& base, const AssetBooks& books) {
    if (!books.constants)
        return 0;
    const Record& group = *books.constants;
    const Date inUse = card[ucmevi::datuved];
    const Date improved = card[ucmevi::datltz];
    const int history = historyYears(card, books);
    if (samePeriod(books.period, date, inUse) || card[ucmevi::doprpoc].isZero())
        return group[ucmkon::zoprv] > 0 ? base.entry / group[ucmkon::zoprv] : Decimal();
    if (improved.isEmpty()) {
        // Counted history rows take precedence over the calendar. Without them, 2024 for a card in
        // use since 2021 with prerc 1 gives 2 years gone.
        const int gone = history ? history : date.year() - inUse.year() - card[ucmevi::prerc];
        return acceleratedRest(base.residual, group[ucmkon::zodal], gone);
    }
    if (samePeriod(books.period, date, improved))
        return group[ucmkon::zozv] > 0 ? 2 * base.residual / group[ucmkon::zozv] : Decimal();
    // Adds back the improvement year that historyYears skips: improved in 2021 with rows for 2022
    // and 2023, the year 2024 has 3 years gone, the same as by the calendar with prerz 0.
    const int gone = history ? history + 1 : date.year() - improved.year() - card[ucmevi::prerz];
    return acceleratedRest(base.residual, group[ucmkon::zozv], gone);
}

Decimal monthlyPlan(const Record& card, Date date, const TaxBase& base, const AssetBooks& books) {
    const Date first = Date(card[ucmevi::datuved]).firstOfMonth();
    const Date from = books.period.around(date).start.firstOfMonth();
    const Date last = date.firstOfMonth();
    Decimal total;
    // month is the card's age counted from 0 in the month of first use, so it must start there
    // even though earlier years add nothing to the total. The limit bounds the loop.
    for (int month = 0; month <= 1200; ++month) {
        const Date current = first.addMonths(month);
        if (current > last)
            break;
        if (current < from)
            continue;
        // The first band holding the month wins, and a month outside the bands adds nothing. A
        // band of months 0 to 11 with 24 percent on a base of 60,000 gives 1,200 a month, rounded
        // before it is summed.
        const auto band = std::ranges::find_if(
            books.plan, [&](const PlanBand& of) { return of.firstMonth <= month && month <= of.lastMonth; });
        if (band != books.plan.end())
            total +=
                ZAOKR(base.entry * band->percent / (100 * (band->lastMonth - band->firstMonth + 1)), 3, "R");
    }
    return total;
}

Decimal yearAmount(const Record& card, Date date, const TaxBase& base, const AssetBooks& books) {
    const QString method = card[ucmevi::danzp];
    if (method == "LIN")
        return straightLine(card, date, base, books);
    if (method == "ROV")
        return uniform(card, date, base, books);
    if (method == "ZRY")
        return accelerated(card, date, base, books);
    if (method == "MOD")
        return books.plan.empty() ? Decimal() : monthlyPlan(card, date, base, books);
    // Takes the amount in ucodp from the card without a calculation; the halving, rounding and cap
    // in taxDepreciation still apply to it.
    if (method == QStringLiteral("ÚČE"))
        return card[ucmevi::ucodp];
    return 0;
}

} // namespace

Decimal taxDepreciation(const Record& card, Date date, const AssetBooks& books,
                        const AmountRounding& rounding) {
    if (date.isEmpty())
        return 0;
    const bool disposed = disposedWhole(card, date, books.period);
    const TaxBase base = taxBase(card, date, books.period);
    // Once the year's run has written its history row, the card's amount stands, corrected by hand or not.
    if (hasHistoryOf(books, date.year()))
        return card[ucmevi::dodp];
    if (!isDepreciated(card, date, base, books))
        return 0;
    Decimal amount = yearAmount(card, date, base, books);
    // Halved once, even if both conditions hold.
    if (disposed || card[ucmevi::danupl] != "PLN")
        amount = amount / 2;
    // The cap comes after rounding, so rounding up can't exceed it: with a residual of 8,000 and a
    // target of 1,000, an amount of 10,000 becomes 7,000.
    return std::min(ZAOKR(amount, rounding.places, rounding.mode), base.residual - card[ucmevi::cilcena]);
}

} // namespace tavelorn
