/*
 * Prices the items of a document again and rebuilds its totals in one pass. For each item with a
 * card, priced() works on a copy of the record and writeBack() carries the results over with the
 * sign of the item's side. AKTDOKLCENY() then adds up the new amounts, has the total rounded and
 * lastly has the VAT rounded by KONTRDOKLDPH().
 */
#include "documents/checks/repricing.h"

#include "core/access/rights.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_filling.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

// CENYDLEDO goes before CENYDLEDP when both rights are held; with neither, `vystdat` decides.
Date priceDate(const Unit& unit, const Record& header) {
    if (Ispris("CENYDLEDO", placeOf(unit)))
        return header[sypohb::dokldat];
    if (Ispris("CENYDLEDP", placeOf(unit)))
        return header[sypohb::phdat];
    return header[sypohb::vystdat];
}

// What stays the same for all items, so rights and terms are read once per document. It refers to
// the unit and the header without owning them and must not outlive either.
struct Repricing {
    const Unit& unit;
    const Record& header;
    Terms terms;
    Decimal discount;
    bool newVatCodes;
    bool unitPriceAsCountry;
    bool perDistributionUnit;
};

/// The item as the engine prices it now, or with the discount given.
Record priced(const Repricing& how, const Record& row, const Card& card) {
    Record copy = row;
    // The VAT code comes first because the price request and the amounts below are made from the
    // copy that carries it.
    if (how.newVatCodes)
        fillVatCode(how.unit, how.header, copy, card);
    if (how.discount != 0) {
        copy.set(skuchb::sleva, how.discount);
    } else {
        const Price price = URCI_CENU(how.unit, card, how.terms, requestOf(how.unit, copy));
        copy.set(skuchb::djcena, price.amount);
        // For a price type that marks up, the copy keeps the item's present `sleva`.
        if (!how.terms.priceType.marksUp())
            copy.set(skuchb::sleva, URCISLEV(how.unit, card, how.terms, price));
    }
    if (copy.has(skuchb::snc))
        fillSurcharge(how.unit, how.header, copy, card);
    // A purchase price is net whatever the card says of its sale prices.
    PLNCENU(how.unit, copy, currencyOf(how.header), {isPricedGross(card, copy), how.perDistributionUnit});
    if (copy.has(skuchb::zeme) && how.unitPriceAsCountry)
        copy.set(skuchb::zeme, row[skuchb::djcena].toString(4));
    return copy;
}

void writeBack(Record& row, const Record& copy) {
    // Amounts turn negative when `skstr` and `ucstr` differ, so 121.00 in the copy is stored as
    // -121.00; the unit price and the discount keep their sign.
    const int sign = row[skuchb::skstr] != row[skuchb::ucstr] ? -1 : 1;
    row.set(skuchb::djcena, copy[skuchb::djcena])
        .set(skuchb::dcena, sign * copy[skuchb::dcena])
        .set(skuchb::dcenadph, sign * copy[skuchb::dcenadph])
        .set(skuchb::cena, sign * copy[skuchb::cena])
        .set(skuchb::cenadph, sign * copy[skuchb::cenadph])
        .set(skuchb::sleva, copy[skuchb::sleva])
        .set(skuchb::dphkod, copy[skuchb::dphkod])
        .set(skuchb::zmena, true);
    if (row.has(skuchb::zeme))
        row.set(skuchb::zeme, copy[skuchb::zeme]);
    if (row.has(skuchb::saldo))
        row.set(skuchb::saldo, copy[skuchb::saldo]);
    // Reads `cena` and `cenadph` back from the row, so it must follow their setting above; the
    // stock price thus has the sign already applied.
    if (row.has(skuchb::skcena) && row[skuchb::skstr])
        row.set(skuchb::skcena, row[skuchb::cena] - row[skuchb::cenadph]);
    if (row.has(skuchb::snc) && !row[skuchb::skstr])
        row.set(skuchb::snc, copy[skuchb::snc]);
}

} // namespace

void AKTDOKLCENY(EditedDocument& document, Decimal discount, const TotalRounding& roundTotal) {
    if (!document.hasCopies())
        return;
    const Unit& unit = document.unit();
    const Record& header = document.header();
    Repricing how{unit,
                  header,
                  termsOf(header),
                  discount,
                  Ispris("PREPDPH", placeOf(unit)),
                  Ispris("PLNZEMI", placeOf(unit)),
                  isPricedPerDistributionUnit(unit, header)};
    // Replaces the date that termsOf() gave, and has to happen before the first item is priced.
    how.terms.date = priceDate(unit, header);
    const bool roundingLineAside = header[sypohb::prrozl] && unit.row()[syjedn::zaokrdokl];

    document.totals = {};
    Cursor rows = document.items().clone();
    rows.setTest(nullptr);
    for (bool more = rows.top(); more; more = rows.next()) {
        Record row = rows.record();
        if (row[skuchb::zruseno])
            continue;
        const Card card = cardOf(unit, row);
        if (row[skuchb::typ] != u"NE" && !card.code().isEmpty()) {
            writeBack(row, priced(how, row, card));
            rows.update(row);
        }
        // Summed from the row after writeBack(), so the new amounts count. With an item of 100.40
        // and a rounding line of -0.40 set aside, `doklcena` is 100.00 and `nezaokrdoklcena`
        // 100.40.
        document.totals.doklcena += row[skuchb::dcena];
        document.totals.dokldph += row[skuchb::dcenadph];
        if (!(roundingLineAside && isRoundingLine(unit, row)))
            document.totals.nezaokrdoklcena += row[skuchb::dcena];
    }
    if (roundTotal)
        roundTotal(document);
    // Runs after the totals are summed, as spread() adds its shares to the running `dokldph`.
    KONTRDOKLDPH(document);
}

} // namespace tavelorn
