#include "documents/posting/conversions.h"

#include "core/access/rights.h"
#include "core/look_ups/code_lists.h"
#include "handles/ucmeny.h"

namespace tavelorn {
namespace {

enum class Towards { Home, Foreign };

Decimal orOne(Decimal number) {
    return number.isZero() ? 1 : number;
}

Decimal convert(const Unit& unit, Decimal amount, Decimal rate, Decimal units, Towards target) {
    const bool multiplies = (target == Towards::Home) != Ispris("REVERZKURZ", placeOf(unit, "UC"));
    return (multiplies ? amount * orOne(rate) / orOne(units) : amount * orOne(units) / orOne(rate)).rounded(2);
}

Decimal convert(const Unit& unit, Decimal amount, const QString& currency, Decimal rate, Towards target) {
    Cursor currencies = unit.open(ucmeny::table, "mena");
    return currencies.seek(currency) ? convert(unit, amount, rate, currencies[ucmeny::jednotka], target) : amount;
}

} // namespace

Decimal PlnCastky(const Unit& unit, Decimal amount, const QString& currency, Decimal rate) {
    return convert(unit, amount, currency, rate, Towards::Home);
}

Decimal VratDCastku(const Unit& unit, Decimal homeAmount, const QString& currency, Decimal rate) {
    return currency == unit.homeCurrency() ? homeAmount : convert(unit, homeAmount, currency, rate, Towards::Foreign);
}

Decimal PlnUcCastky(const Unit& unit, Decimal amount, const QString& currency, Decimal rate, bool debit,
                    const TwoAmounts& rest) {
    if (currency == unit.homeCurrency())
        return amount;
    if ((debit ? rest.foreign + amount : rest.foreign - amount).isZero())
        return debit ? -rest.home : rest.home;
    return PlnCastky(unit, amount, currency, rate);
}

Decimal PlnSaldoC(const Unit& unit, const QString& openItemCurrency, const TwoAmounts& line,
                  const QString& lineCurrency, Date date, Decimal& rate) {
    if (openItemCurrency == unit.homeCurrency())
        return line.home;
    if (openItemCurrency == lineCurrency)
        return line.foreign;
    if (rate.isZero())
        rate = VratStred(unit, openItemCurrency, date);
    return convert(unit, line.home, rate, Decimal(1), Towards::Foreign);
}

} // namespace tavelorn
