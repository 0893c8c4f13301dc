/*
 * Keeps the amounts of a line consistent: total and VAT in the document's currency (DCENA,
 * DCENADPH) and at home (CENA, CENADPH). PLNCENU goes forward from unit price and quantity,
 * PLNJCENU back from typed amounts to the unit price or discount, and PLNUCCENU settles the home
 * pair by itself. The first two branch on the currency, because in the home one both pairs are
 * equal. Results are written into the line passed in, and the answer tells whether its VAT could
 * be found.
 */
#include "pricing/lines/line_amounts.h"

#include "core/access/rights.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

const VatRounding toHundredths{.places = 2};

// A field that the line's table lacks counts as 0, so a missing discount or surcharge has no
// effect.
Decimal ifPresent(const Record& line, Field<Decimal> field) {
    return line.has(field) ? line[field] : 0;
}

bool countsDistributionUnits(const Record& line, PriceBasis basis) {
    return basis.perDistributionUnit && !ifPresent(line, distmnoz).isZero();
}

Decimal pricedQuantity(const Record& line, PriceBasis basis) {
    return line[countsDistributionUnits(line, basis) ? distmnoz : mnoz];
}

Decimal discountedAmount(const Record& line, Decimal quantity) {
    // The discounts apply one after the other, with rounding to two places after each: 3 at 100
    // less 10 % is 270, and less another 5 % is 256.50.
    return CENA(CENA(line[djcena], quantity, line[sleva]), 1, ifPresent(line, esleva));
}

Decimal surcharge(const Record& line, Decimal quantity) {
    return CENA(ifPresent(line, snc), quantity, 0);
}

/// The part of an order line that keeps the amount at which it was invoiced.
struct InvoicedPart {
    Decimal quantity;
    Decimal total;
    Decimal vat;
};

InvoicedPart invoicedPart(const Unit& unit, const Record& line, PriceBasis basis) {
    // Zeros here make the caller price the whole quantity afresh.
    if (!unit.moduleRow()[symods::jenpozad] || !line.has(mnozuc) || countsDistributionUnits(line, basis))
        return {};
    // A return is typed with a negative quantity. It is stored with a positive one, and its amounts turned.
    const int turned = line[mnoz] > 0 && line[skstr] != line[ucstr] ? -1 : 1;
    // The quantity takes the sign of MNOZ: with -5 on the line and 2 invoiced it is -2, which
    // leaves -3 to price.
    return {line[mnoz] < 0 ? -line[mnozuc] : line[mnozuc], turned * line[ucena], turned * line[ucenadph]};
}

bool isHome(const Unit& unit, const Currency& currency) {
    return priceCurrency(unit, currency.code).isEmpty();
}

Decimal inHomeCurrency(const Unit& unit, Decimal amount, const Currency& currency) {
    return VRATCENU(unit, amount, currency.code, currency.rate, 2);
}

Decimal inDocumentCurrency(const Unit& unit, Decimal amount, const Currency& currency) {
    return VRATDCENU(unit, amount, currency.code, currency.rate, 2);
}

bool setInBothCurrencies(Record& line, Decimal total, const Vat& vat) {
    line.set(dcena, total).set(cena, total).set(dcenadph, vat.amount).set(cenadph, vat.amount);
    return vat.ok;
}

/// The home amounts that DCENA is worth.
bool convertTotal(const Unit& unit, Record& line, const Currency& currency, const VatRounding& rounding) {
    // DCENA must already be set. The VAT is taken out of the rounded home total so that the two
    // agree; DCENADPH is left for the caller.
    line.set(cena, inHomeCurrency(unit, line[dcena], currency));
    const Vat vat = ZJDPH(unit, line[cena], line[dphkod], rounding);
    line.set(cenadph, vat.amount);
    return vat.ok;
}

void convertVatBack(const Unit& unit, Record& line, const Currency& currency) {
    line.set(dcenadph, inDocumentCurrency(unit, line[cenadph], currency));
}

bool fillHome(const Unit& unit, Record& line, const Currency& currency, PriceBasis basis) {
    Decimal total = discountedAmount(line, pricedQuantity(line, basis));
    if (!basis.gross) {
        const Decimal net = total + surcharge(line, pricedQuantity(line, basis));
        // The total is rounded to the currency's places before its VAT is taken out again below.
        // With 0 places, a net 10.40 at 21 % becomes 12.58 and then 13, which contains 2.26 when
        // VAT is kept to two places.
        total = ZAOKR(net + ZNDPH(unit, net, line[dphkod]).amount, currencyPlaces(unit, currency.code));
    }
    return setInBothCurrencies(line, total, ZJDPH(unit, total, line[dphkod]));
}

bool fillForeign(const Unit& unit, Record& line, const Currency& currency, PriceBasis basis) {
    const InvoicedPart invoiced = invoicedPart(unit, line, basis);
    // Of 5 pieces with 2 invoiced, 3 are priced here, and the stored total of the 2 is added back
    // below.
    const Decimal quantity = pricedQuantity(line, basis) - invoiced.quantity;
    const Decimal amount = discountedAmount(line, quantity);

    if (basis.gross) {
        // The order matters: the home VAT comes from the new DCENA, and the document's VAT from
        // the home VAT.
        const bool ok = convertTotal(unit, line.set(dcena, invoiced.total + amount), currency, toHundredths);
        convertVatBack(unit, line, currency);
        return ok;
    }
    Decimal extra = surcharge(line, quantity);
    // The surcharge counts as home currency unless DSNC is set.
    if (!extra.isZero() && !Ispris("DSNC", placeOf(unit)))
        extra = inDocumentCurrency(unit, extra, currency);
    const Decimal vat = ZNDPH(unit, amount + extra, line[dphkod], toHundredths).amount;
    // The invoiced total is added after the rounding, so it stays exactly as it was.
    line.set(dcena, invoiced.total + ZAOKR(amount + extra + vat, currencyPlaces(unit, currency.code)));
    line.set(dcenadph, invoiced.vat + vat);
    return convertTotal(unit, line, currency, toHundredths);
}

bool followTypedHome(const Unit& unit, Record& line, Typed typed) {
    const VatRounding rounding = unit.row()[syjedn::nezaokdph] ? toHundredths : VatRounding{};
    if (typed == Typed::Total)
        return setInBothCurrencies(line, line[dcena], ZJDPH(unit, line[dcena], line[dphkod], rounding));
    // The net comes from the pair as it stands, so it must be read before the new VAT overwrites
    // DCENADPH.
    const Decimal net = line[dcena] - line[dcenadph];
    const Vat vat = ZNDPH(unit, net, line[dphkod], rounding);
    return setInBothCurrencies(line, net + vat.amount, vat);
}

bool followTypedForeign(const Unit& unit, Record& line, const Currency& currency, Typed typed) {
    if (typed == Typed::Total) {
        const bool ok = convertTotal(unit, line, currency, {});
        convertVatBack(unit, line, currency);
        return ok;
    }
    // VAT is found at home and carried back. For 100 net at 21 % and a rate of 25 for 1, the home
    // net is 2500, its VAT 525 and CENA 3025; in the document that makes 21 and 121.
    const Decimal net = line[dcena] - line[dcenadph];
    const Decimal homeNet = inHomeCurrency(unit, net, currency);
    const Vat vat = ZNDPH(unit, homeNet, line[dphkod], toHundredths);
    line.set(cena, homeNet + vat.amount).set(cenadph, vat.amount);
    convertVatBack(unit, line, currency);
    line.set(dcena, net + line[dcenadph]);
    return vat.ok;
}

void derivePriceOrDiscount(const Unit& unit, Record& line, PriceBasis basis) {
    const Decimal amount = basis.gross ? line[dcena] : line[dcena] - line[dcenadph];
    const Decimal quantity = pricedQuantity(line, basis);
    const Decimal undiscounted = line[djcena] * quantity;
    // With the setting on, 180 against an undiscounted 200 gives a discount of 100 - 90 = 10 %. An
    // undiscounted amount of zero cannot be divided by, so the unit price is derived instead.
    if (line.has(sleva) && !undiscounted.isZero() && Ispris("PREPPOLSL", placeOf(unit)))
        line.set(sleva, 100 - (100 * amount / undiscounted).rounded(2));
    else
        line.set(djcena, CCENA(amount, quantity, ifPresent(line, sleva)));
}

} // namespace

bool isPricedGross(const Card& card, const Record& line) {
    // A line with SKSTR set is priced net, whatever its card says.
    return card.row[skcisl::sdph] && !line[skstr];
}

bool isPricedPerDistributionUnit(const Unit& unit, const Record& header) {
    return header[sypohb::prikno] == u"S3" || IsprisText("POLWDNO", placeOf(unit)) == u"S3";
}

bool PLNCENU(const Unit& unit, Record& line, const Currency& currency, PriceBasis basis) {
    return isHome(unit, currency) ? fillHome(unit, line, currency, basis)
                                  : fillForeign(unit, line, currency, basis);
}

bool PLNJCENU(const Unit& unit, Record& line, const Currency& currency, Typed typed, PriceBasis basis) {
    const bool ok = isHome(unit, currency) ? followTypedHome(unit, line, typed)
                                           : followTypedForeign(unit, line, currency, typed);
    // The price is derived from DCENA and DCENADPH, so this must follow the step that settles
    // them.
    if (line.has(djcena))
        derivePriceOrDiscount(unit, line, basis);
    return ok;
}

bool PLNUCCENU(const Unit& unit, Record& line, const Currency& currency, Typed typed, bool keepTotal) {
    if (isHome(unit, currency))
        return true;
    // Read before CENADPH is replaced. With keepTotal the new VAT is set against an unchanged
    // CENA, so it is the net that shifts.
    const Decimal net = line[cena] - line[cenadph];
    const Vat vat = typed == Typed::Net ? ZNDPH(unit, net, line[dphkod], toHundredths)
                                        : ZJDPH(unit, line[cena], line[dphkod]);
    if (typed == Typed::Net && !keepTotal)
        line.set(cena, net + vat.amount);
    line.set(cenadph, vat.amount);
    return vat.ok;
}

} // namespace tavelorn
