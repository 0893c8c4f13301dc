#include "pricing/amounts/currency.h"

#include "core/access/rights.h"
#include "handles/ucmeny.h"
#include "pricing/amounts/rounding.h"

namespace tavelorn {
namespace {

/// Two amounts of equal worth.
struct Parity {
    Decimal home;
    Decimal foreign;
};

Parity parity(const Unit& unit, Decimal rate, Decimal quotedAmount) {
    Parity result{rate.isZero() ? 1 : rate, quotedAmount.isZero() ? 1 : quotedAmount};
    if (Ispris("REVERZKURZ", placeOf(unit, "UC")))
        std::swap(result.home, result.foreign);
    return result;
}

} // namespace

Decimal VRATCENU(const Unit& unit, Decimal amount, const QString& currency, Decimal rate,
                 std::optional<Decimal> places, RateFor rateFor) {
    Cursor currencies = unit.open(ucmeny::table, "mena");
    if (!currencies.seek(currency))
        return amount;
    const auto [home, foreign] =
        parity(unit, rate, rateFor == RateFor::One ? 1 : currencies[ucmeny::jednotka]);
    return ZAOKR(amount * home / foreign, places.value_or(currencies[ucmeny::zaokr]));
}

Decimal VRATDCENU(const Unit& unit, Decimal amount, const QString& currency, Decimal rate, Decimal places) {
    Cursor currencies = unit.open(ucmeny::table, "mena");
    if (!currencies.seek(currency))
        return amount;
    const auto [home, foreign] = parity(unit, rate, currencies[ucmeny::jednotka]);
    return ZAOKR(amount * foreign / home, places.isZero() ? currencies[ucmeny::zaokr] : places);
}

Decimal currencyPlaces(const Unit& unit, const QString& currency) {
    Cursor currencies = unit.open(ucmeny::table, "mena");
    return currencies.seek(currency) ? currencies[ucmeny::zaokr] : 2;
}

QString priceCurrency(const Unit& unit, const QString& currency) {
    return currency.isEmpty() || currency == unit.homeCurrency() ? QString() : currency;
}

} // namespace tavelorn
