/*
 * Carries amounts between the home currency and a foreign one. The conversions look up the
 * currency's row, build a Parity from the rate and the quoted amount, and round the result with
 * ZAOKR. An unknown currency ends this early, so its amount is not even rounded.
 */
#include "pricing/amounts/currency.h"

#include "core/access/rights.h"
#include "handles/ucmeny.h"
#include "pricing/amounts/rounding.h"

namespace tavelorn {

// Zero becomes 1 on both sides, so neither conversion divides by zero. A rate of 6.5 for 100 makes
// 200 foreign worth 200 * 6.5 / 100 = 13 at home.
Parity parity(const Unit& unit, Decimal rate, Decimal quotedAmount) {
    Parity result{rate.isZero() ? 1 : rate, quotedAmount.isZero() ? 1 : quotedAmount};
    if (Ispris("REVERZKURZ", placeOf(unit, "UC")))
        std::swap(result.home, result.foreign);
    return result;
}

Decimal VRATCENU(const Unit& unit, Decimal amount, const QString& currency, Decimal rate,
                 std::optional<Decimal> places, RateFor rateFor) {
    Cursor currencies = unit.open(ucmeny::table, "mena");
    if (!currencies.seek(currency))
        return amount;
    const Decimal quotedAmount = rateFor == RateFor::One ? 1 : currencies[ucmeny::jednotka];
    return ZAOKR(parity(unit, rate, quotedAmount).toHome(amount), places.value_or(currencies[ucmeny::zaokr]));
}

// Here 0 stands for the currency's own places; VRATCENU takes 0 literally, as whole units.
Decimal VRATDCENU(const Unit& unit, Decimal amount, const QString& currency, Decimal rate, Decimal places) {
    Cursor currencies = unit.open(ucmeny::table, "mena");
    if (!currencies.seek(currency))
        return amount;
    return ZAOKR(parity(unit, rate, currencies[ucmeny::jednotka]).toForeign(amount),
                 places.isZero() ? currencies[ucmeny::zaokr] : places);
}

Decimal currencyPlaces(const Unit& unit, const QString& currency) {
    Cursor currencies = unit.open(ucmeny::table, "mena");
    return currencies.seek(currency) ? currencies[ucmeny::zaokr] : 2;
}

QString priceCurrency(const Unit& unit, const QString& currency) {
    return currency.isEmpty() || currency == unit.homeCurrency() ? QString() : currency;
}

} // namespace tavelorn
