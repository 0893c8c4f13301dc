/*
 * Works out travel compensation: meal allowances at home and abroad, and payment for the use of a
 * vehicle. A trip is split into days by overDays, each day is graded by its hours, and free meals
 * reduce the result. VRATSTRAVNE picks the home or foreign path by whether a country is given, and
 * rerateOneDayAllowances calls it again for one-day items once the hours of all items are known.
 * Rates are looked up by the settlement date, not by the days of the trip.
 */
#include "accounting/travel/allowances.h"

#include "core/look_ups/code_lists.h"
#include "handles/uccpdo.h"
#include "handles/uccpn1.h"
#include "handles/uccpna.h"
#include "handles/uccppl.h"
#include "handles/uccptp.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr int mealAllowance = 1; // POLTYP of the meal allowance
constexpr int privateVehicle = 1;

/// What is left of a day's allowance when each of its free meals takes `percent` of it.
Decimal lessMeals(Decimal allowance, int meals, int percent) {
    // The cap keeps the allowance from going negative: two meals at 70 percent would take 140, so
    // 100 is taken and nothing is left. One meal at 35 percent turns 200 into 130.
    const int taken = std::min(100, meals * percent);
    return allowance * (100 - taken) / 100;
}

Decimal homeGrade(const Record& rates, int hours, int meals) {
    // The lowest grade is paid without any deduction for meals. The upper limits below are
    // inclusive: 12 hours is still the second grade and 18 the third.
    if (hours < 5)
        return rates[uccpna::strav1];
    if (hours <= 12)
        return lessMeals(rates[uccpna::strav2], meals, 70);
    if (hours <= 18)
        return lessMeals(rates[uccpna::strav3], meals, 35);
    return lessMeals(rates[uccpna::strav4], meals, 25);
}

/// The share of the country's rate that a day abroad earns is stepped by its hours, as the Labour Code
/// pays it: nothing under an hour, a third up to 12 hours, two thirds up to 18, the whole rate beyond.
Decimal foreignPart(Decimal daily, int hours, int meals) {
    // With a daily rate of 45, ten hours without meals earn 15, and fifteen hours with one free
    // meal earn 30 less 35 percent, which is 19.50.
    if (hours < 1)
        return 0;
    if (hours <= 12)
        return lessMeals(daily / 3, meals, 70);
    if (hours <= 18)
        return lessMeals(daily * 2 / 3, meals, 35);
    return lessMeals(daily, meals, 25);
}

/// Sums a day's worth over a trip: the first and last days by their hours, the days between whole.
template <class Grade>
Decimal overDays(const TripTimes& trip, Decimal wholeDay, Grade grade) {
    // A trip within one day is graded once by the difference of its hours; the formula below would
    // count it as two days.
    if (trip.end == trip.start)
        return grade(trip.endHour - trip.startHour);
    // Leaving at 14 and returning at 9 three days later gives a day of 10 hours, one of 9 and two
    // whole days between.
    return grade(24 - trip.startHour) + grade(trip.endHour) + wholeDay * (trip.end - trip.start - 1);
}

} // namespace

// When no rate is found the answer is a blank record, so callers can read its fields without a
// test.
Record homeRates(const Unit& unit, Date date) {
    Cursor rates = unit.open(uccpna::table, "datum", Direction::Descending);
    if (rates.seekNearest(date))
        return rates.record();
    return rates.newRecord();
}

// The same meal count is applied to each day, the whole days included, so meals is a number per
// day and not for the trip.
Decimal homeAllowance(const Record& rates, const TripTimes& trip) {
    return overDays(trip, homeGrade(rates, 24, trip.meals),
                    [&](int hours) { return homeGrade(rates, hours, trip.meals); });
}

std::optional<ForeignRate> foreignRate(const Unit& unit, const QString& country, Date date) {
    Cursor rates = unit.open(uccpn1::table, "zeme", Direction::Descending);
    rates.seekNearest(country, date);
    // The nearest row may belong to another country or be past the end. The second search then
    // takes a rate of the right country whatever its date, and only a country with no rate at all
    // gives no answer.
    if ((rates.atEnd() || rates[uccpn1::zeme] != country) && !rates.seek(country))
        return std::nullopt;
    return ForeignRate{rates[uccpn1::nahrada], rates[uccpn1::mena]};
}

Decimal foreignAllowance(Decimal daily, const TripTimes& trip) {
    return overDays(trip, foreignPart(daily, 24, trip.meals),
                    [&](int hours) { return foreignPart(daily, hours, trip.meals); });
}

// The currency is overwritten only when a foreign rate is found. For a home trip, or a country
// without a rate, where the result is 0, it keeps the caller's value.
Decimal VRATSTRAVNE(const Unit& unit, Date start, int startHour, Date end, int endHour, Date settlement,
                    const QString& country, QString& currency, int meals) {
    const TripTimes trip{start, startHour, end, endHour, meals};
    if (country.isEmpty())
        return homeAllowance(homeRates(unit, settlement), trip);
    const std::optional<ForeignRate> rate = foreignRate(unit, country, settlement);
    if (!rate)
        return 0;
    currency = rate->currency;
    return foreignAllowance(rate->daily, trip);
}

TransportRates transportRates(const Unit& unit, const Record& vehicle, Date settlement) {
    // Other vehicles get default rates and no lookup is made.
    if (vehicle[uccpdo::typdopr] != privateVehicle)
        return {};
    const Record rates = homeRates(unit, settlement);
    const Field<Decimal> fuels[] = {uccpna::phm1, uccpna::phm2, uccpna::phm3, uccpna::phm4, uccpna::phm5};
    // The fuel type counts from 1 and the array from 0. A type outside 1 to 5 gives a price of 0
    // instead of reading past the array.
    const int fuel = vehicle[uccpdo::typphm];
    return {.basicRate = rates[vehicle[uccpdo::typvozu] == 2 ? uccpna::typ2 : uccpna::typ1],
            .fuelPrice = fuel >= 1 && fuel <= 5 ? rates[fuels[fuel - 1]] : Decimal(0)};
}

Decimal transportCompensation(Decimal consumption, Decimal fuelPrice, Decimal kilometres, Decimal basicRate,
                              const Record& type) {
    // Consumption is per 100 kilometres: 6 litres at 40 over 200 kilometres make 480, and a basic
    // rate of 5 adds 1000, so 1480 is then rounded as the compensation type says.
    return ZAOKR(consumption * fuelPrice * kilometres / 100 + basicRate * kilometres, type[uccptp::plm],
                 type[uccptp::zpzaok]);
}

// An unknown type gives 0, which is not the meal allowance rule, so such items are passed over
// below.
int compensationRule(const Unit& unit, const QString& type) {
    Cursor types = unit.open(uccptp::table, "typ");
    return types.seek(type) ? types[uccptp::poltyp] : 0;
}

// Works in two passes, because the country that leads a day is known only when the hours of all
// its items are summed. Items over several days add to those hours but are not rerated themselves.
void rerateOneDayAllowances(const Unit& unit, Cursor& items, Date settlement) {
    QStringList countries; // in the order first met, which settles a tie
    QList<Date> dates;
    QHash<QString, int> hours; // by country and date
    const auto add = [&](const QString& country, Date date, int count) {
        if (!countries.contains(country))
            countries << country;
        if (!dates.contains(date))
            dates << date;
        hours[country + date.toKey()] += count;
    };

    // Record numbers are kept so that the second pass can return to each item directly, after the
    // walk has ended.
    QList<RecordNumber> oneDay;
    for (const Record& item : items.all()) {
        const QString country = item[uccppl::zeme];
        if (item[uccppl::zruseno] || country.isEmpty() ||
            compensationRule(unit, item[uccppl::typ]) != mealAllowance)
            continue;
        const Date start = item[uccppl::pocdat], end = item[uccppl::cildat];
        if (start == end) {
            add(country, start, item[uccppl::cilhod] - item[uccppl::pochod]);
            oneDay << items.recordNumber();
            continue;
        }
        add(country, start, 24 - item[uccppl::pochod]);
        for (Date day = start + 1; day < end; day = day + 1)
            add(country, day, 24);
        add(country, end, item[uccppl::cilhod]);
    }

    const auto leading = [&](Date date) {
        QString lead;
        int most = -1;
        for (const QString& country : countries) {
            // The default of -1 tells a country not visited that day from one visited for 0 hours,
            // which can still lead.
            const int spent = hours.value(country + date.toKey(), -1);
            // Equal hours replace the earlier choice, so with 6 hours in each of two countries the
            // one met later wins.
            if (spent >= 0 && spent >= most) {
                lead = country;
                most = spent;
            }
        }
        return lead;
    };

    for (const RecordNumber number : oneDay) {
        items.goTo(number);
        const Record item = items.record();
        // Starts as the item's own currency and may be changed by the call below, so the exchange
        // rate must be looked up after it.
        QString currency = item[uccppl::mena];
        const Date day = item[uccppl::pocdat];
        // The item keeps its own hours and meals; only the rate comes from the day's leading
        // country.
        const Decimal amount = VRATSTRAVNE(unit, day, item[uccppl::pochod], day, item[uccppl::cilhod],
                                           settlement, leading(day), currency, item[uccppl::jidla]);
        const Decimal rate = VratStred(unit, currency, settlement);
        items.update({{uccppl::dcena, amount},
                      {uccppl::mena, currency},
                      {uccppl::kurzmn, rate},
                      {uccppl::cena,
                       VRATCENU(unit, amount, currency, rate, currencyPlaces(unit, currency), RateFor::One)},
                      {uccppl::zmena, true}});
    }
}

} // namespace tavelorn
