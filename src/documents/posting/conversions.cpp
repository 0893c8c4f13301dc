#include "documents/posting/conversions.h"

#include "core/look_ups/code_lists.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "pricing/amounts/currency.h"

namespace tavelorn {

Decimal PlnCastky(const Unit& unit, Decimal amount, const QString& currency, Decimal rate) {
    return VRATCENU(unit, amount, currency, rate, 2);
}

Decimal VratDCastku(const Unit& unit, Decimal homeAmount, const QString& currency, Decimal rate) {
    return currency == unit.homeCurrency() ? homeAmount : VRATDCENU(unit, homeAmount, currency, rate, 2);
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
    return parity(unit, rate).toForeign(line.home).rounded(2);
}

UnitBalance unitBalanceUpTo(const Unit& unit, Date taxPoint, const DocumentNumber& leftOut) {
    UnitBalance balance;
    Cursor headers = openHeaders(unit);
    for (const Record& row : headers.startingWith(Prefix{unit.module() + unit.number()})) {
        balance.any = true;
        if ((!leftOut.isEmpty() && row[sypohb::doklad] == leftOut) || row[sypohb::phdat] > taxPoint)
            continue;
        const Decimal sign = row[sypohb::ucstr] ? 1 : -1;
        balance.amounts.home += sign * row[sypohb::castka];
        balance.amounts.foreign += sign * row[sypohb::devcastka];
    }
    return balance;
}

} // namespace tavelorn
