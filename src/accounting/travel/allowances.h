#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// When a stretch of a trip begins and ends; hours are whole, 0 to 24.
struct TripTimes {
    Date start;
    int startHour = 0;
    Date end;
    int endHour = 0;
    /// Free meals that the traveller is given on each day, which lower the day's allowance.
    int meals = 0;
};

/// The home rates (`UCCPNA`) valid at a date: the row that began last not after it, or a blank row, whose
/// rates are 0, when every row begins later.
Record homeRates(const Unit& unit, Date date);

/// The meal allowance of a home trip, graded by the hours of each calendar day at the given rates. Each free
/// meal of a day takes 70 % of a day of 5 to 12 hours, 35 % of one of 12 to 18 hours and 25 % of a longer
/// one, down to nothing.
Decimal homeAllowance(const Record& rates, const TripTimes& trip);

/// A foreign daily allowance and its currency.
struct ForeignRate {
    Decimal daily;
    QString currency;
};

/// The daily allowance of a country at a date; a country whose rows all begin later is paid at its latest
/// one, and a country without rows has none.
std::optional<ForeignRate> foreignRate(const Unit& unit, const QString& country, Date date);

/// The meal allowance of a trip abroad: a day of 1 to 12 hours earns a third of the country's rate, one of
/// over 12 to 18 hours two thirds and a longer one the whole rate; a shorter one nothing. Each free meal
/// takes 70 %, 35 % or 25 % of that, down to nothing.
Decimal foreignAllowance(Decimal daily, const TripTimes& trip);

/// VRATSTRAVNE: the meal allowance of a trip at the rates valid at the settlement date, at home for an empty
/// country. A foreign rate sets `currency` to its own; without one the allowance is 0 and `currency` stays.
Decimal VRATSTRAVNE(const Unit& unit, Date start, int startHour, Date end, int endHour, Date settlement,
                    const QString& country, QString& currency, int meals = 0);

/// The rates that a journey by a vehicle (`UCCPDO` row) starts with. A company vehicle is paid neither fuel
/// nor a basic rate.
struct TransportRates {
    Decimal basicRate; ///< per kilometre
    Decimal fuelPrice; ///< per litre
};
TransportRates transportRates(const Unit& unit, const Record& vehicle, Date settlement);

/// The compensation for a journey: fuel for the distance plus the basic rate per kilometre, rounded as the
/// compensation type (`UCCPTP` row) says.
Decimal transportCompensation(Decimal consumption, Decimal fuelPrice, Decimal kilometres, Decimal basicRate,
                              const Record& type);

/// The rule (`POLTYP`) of a compensation type; 0 for an unknown type.
int compensationRule(const Unit& unit, const QString& type);

/// Pays every one-day foreign meal allowance among the travel order's items at the rate of the country where
/// the traveller spent the most hours that day, so a day in several countries is paid once at one rate.
/// Items re-rated are marked changed.
void rerateOneDayAllowances(const Unit& unit, Cursor& items, Date settlement);

} // namespace tavelorn
