/*
 * Fills one new item row in a fixed order: key and card fields, then place, header and VAT fields,
 * then price, discount and line amounts. The order matters, because the price request is drawn
 * from the partly filled row, and PLNCENU is handed the row only once its unit price and discount
 * are set.
 */
#include "stock/assembly/set_components.h"

#include "handles/card_fields.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"

namespace tavelorn {

Record componentRow(EditedDocument& document, const Card& card, Decimal quantity,
                    const ComponentPlace& place) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const Record& module = unit.moduleRow();
    Record row = document.items().newRecord();
    const QString key = document.nextItemKey();
    row.set(skpzhb::cislopz, key);
    // With `ispres` set on the module row, the new key goes into `cislopr` as well as `cislopz`.
    if (module[symods::ispres])
        row.set(skpzhb::cislopr, key);
    row.set(skpzhb::typ, card.type).set(skpzhb::kod, card.row[card_fields::kod]);
    row.set(skpzhb::popis, card.row[card_fields::popis]).set(skpzhb::mjedn, card.row[card_fields::mjedn]);
    row.set(skpzhb::zeme, card.row[card_fields::zemep]);
    // The supplier's own code of what is received from him.
    if (place.receipt && !header[sypohb::prkod].isEmpty() &&
        card.row[card_fields::prkod] == header[sypohb::prkod])
        row.set(skpzhb::akod, card.row[card_fields::akod]);
    row.set(skpzhb::lokace, place.location);
    row.set(skpzhb::skstr, place.receipt).set(skpzhb::ucstr, PLNUCSTR(unit, place.receipt));
    row.set(skpzhb::mnoz, quantity).set(skpzhb::datum, session().gdatum);
    row.set(skpzhb::datusk, header[sypohb::phdat]);
    row.set(skpzhb::prkod, header[sypohb::prkod]).set(skpzhb::prno, header[sypohb::prno]);
    row.set(skpzhb::projekt, header[sypohb::projekt]);
    // A stock card has its cost centre settled by PLNSTRED from the header's value and the card;
    // another card takes the header's value unchanged.
    row.set(skpzhb::stredisko, card.isStock() ? PLNSTRED(unit, header[sypohb::stredisko], card)
                                              : QString(header[sypohb::stredisko]));
    row.set(skpzhb::dphkod, URCIDPH(unit, header[sypohb::dphkod], place.receipt, card.row));

    const Terms terms = termsOf(header);
    PriceRequest request = requestOf(unit, row);
    request.receipt = place.receipt;
    // The price is asked for quantity 0 although the row already holds the real one, so the
    // component's amount is not part of the request.
    request.quantity = 0;
    const Price price = URCI_CENU(unit, card, terms, request);
    Decimal unitPrice = price.amount;
    // Only an exact zero is replaced: 0.01 stays 0.01. The discount below is still worked out from
    // the engine's own `price`.
    if (unitPrice.isZero() && place.neverFree)
        unitPrice = 1;
    row.set(skpzhb::djcena, unitPrice);
    row.set(skpzhb::sleva, module[symods::skcena] ? Decimal() : URCISLEV(unit, card, terms, price));
    // Gross applies only to an issue whose card has `sdph` set; `has` comes first, so a card
    // without that field is not read for it.
    PLNCENU(unit, row, currencyOf(header),
            {.gross = !place.receipt && card.row.has(card_fields::sdph) && card.row[card_fields::sdph]});
    if (const std::optional<Field<Decimal>> level = defaultLevel(unit))
        row.set(*level, quantity);
    row.set(skpzhb::zmena, true);
    return row;
}

} // namespace tavelorn
