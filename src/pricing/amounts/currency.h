#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Two amounts of equal worth.
struct Parity {
    Decimal home;
    Decimal foreign;

    Decimal toHome(Decimal amount) const { return amount * home / foreign; }
    Decimal toForeign(Decimal amount) const { return amount * foreign / home; }
};

/// What a rate for an amount of a currency says; under REVERZKURZ it reads the other way round. 0 counts
/// as 1.
Parity parity(const Unit& unit, Decimal rate, Decimal quotedAmount = 1);

/// Whether a rate is for the amount that its currency is quoted for (100 forints), or for one.
enum class RateFor { QuotedAmount, One };

/// An amount of a currency in the home currency, rounded to `places` or else as that currency is. A rate of 0
/// counts as 1, and an amount of an unknown currency stays as it is.
Decimal VRATCENU(const Unit& unit, Decimal amount, const QString& currency, Decimal rate,
                 std::optional<Decimal> places = {}, RateFor rateFor = RateFor::QuotedAmount);

/// The other way: an amount of the home currency in a currency. With `places` 0 it is rounded as the
/// currency is.
Decimal VRATDCENU(const Unit& unit, Decimal amount, const QString& currency, Decimal rate,
                  Decimal places = 0);

/// The places to which amounts of a currency are rounded, for ZAOKR(); 2 for an unknown one.
Decimal currencyPlaces(const Unit& unit, const QString& currency);

/// A currency as price lists name it: the home currency is the empty one.
QString priceCurrency(const Unit& unit, const QString& currency);

} // namespace tavelorn
