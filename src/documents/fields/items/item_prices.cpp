/*
 * Takes an amount that the user changed, in the document's currency or the home currency, and
 * brings the item's other amounts into line with it. The functions for prices and totals share one
 * course: leave an unchanged value alone, refuse a wrong sign, let a pricing function recalculate,
 * then refresh the window and store the new value in `puvodni`. Several also renew the stock value
 * on the way. Because `puvodni` is what the next change is compared with, it is written last,
 * after the steps that still need the former price.
 */
#include "documents/fields/items/item_prices.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

// Gives false so that a caller can show the message and refuse in one statement.
bool cannotBePriced() {
    Chyba("POLOZKY", 17);
    return false;
}

/// The card's own word on VAT in prices, whatever the window says.
bool cardSaysGross(const Record& item, const Card& card) {
    // The card's sdph counts for issues only; on a receipt, or on a card without that field, the
    // price is taken as net.
    return !card.isFree() && !item[skstr] && card.row.has(card_fields::sdph) && card.row[card_fields::sdph];
}

bool inHomeCurrency(const EditedItem& entry) {
    const QString currency = entry.document.header()[sypohb::mena];
    // A document without a currency counts as one in the home currency, so nothing is converted
    // for it.
    return currency.isEmpty() || currency == entry.unit().homeCurrency();
}

/// A receipt price far from the purchase price is told, not refused.
void warnOfSpread(const EditedItem& entry, const Card& card, bool evenWithoutSpread) {
    const Record& item = entry.item;
    if (!card.isStock() || !item[skstr] || !card.row.has(skcisl::ncrozpt))
        return;
    const Decimal spread = card.row[skcisl::ncrozpt];
    // A spread of zero normally means no check; with `evenWithoutSpread` the price must then equal
    // the purchase price to pass without a message.
    if (spread.isZero() && !evenWithoutSpread)
        return;
    const Decimal purchase = card.row[card_fields::acena];
    const Decimal price = item[djcena];
    // With a purchase price of 200 and a spread of 10, prices from 180 to 220 pass silently, both
    // ends included.
    if (price < purchase * (100 - spread) / 100 || price > purchase * (100 + spread) / 100)
        Chyba("POLOZKY", 19, {.notice = true});
}

/// A sale below the stock price is told, and refused under NADCENOU. The stock price is in the home
/// currency, so it is converted before it is compared with a price of the document's currency.
bool aboveStockPrice(const EditedItem& entry, const Card& card) {
    const Record& item = entry.item;
    if (!card.isStock() || item[skstr] || entry.unit().moduleRow()[symods::skcena])
        return true;
    const Currency currency = currencyOf(entry.document.header());
    Decimal stockPrice = URCISKLC(entry.unit(), item[lokace], item[kod]);
    if (!inHomeCurrency(entry))
        stockPrice = VRATDCENU(entry.unit(), stockPrice, currency.code, currency.rate, 5);
    // The price is compared after its discount: 100 less 10 % counts as 90, so a stock price of 90
    // passes and one of 91 brings the message.
    if (stockPrice <= item[djcena] * (100 - item[sleva]) / 100)
        return true;
    Chyba("POLOZKY", 20, {.notice = true});
    return !Ispris("NADCENOU", placeOf(entry.unit(), "SK"));
}

/// Under RUCDJCENA a typed price other than the engine's takes no discount, and the engine's own price takes
/// the document's.
void discountForTypedPrice(EditedItem& entry, const Card& card) {
    if (!Ispris("RUCDJCENA", placeOf(entry.unit(), "SK")))
        return;
    Record& item = entry.item;
    const Record& header = entry.document.header();
    PriceRequest request = requestOf(entry.unit(), item);
    request.quantity = item[mnoz];
    // The engine is asked for this item's quantity under the document's terms, so the reference
    // can change with the quantity.
    const Decimal reference = URCI_CENU(entry.unit(), card, termsOf(header), request).amount;
    // If the engine says 100 and the document gives 5 %, a typed 100 gets 5 and a typed 98 gets 0.
    item.set(sleva, item[djcena] == reference ? header[sypohb::slevproc] : Decimal(0));
}

/// Under DJCDOZEME the price before the first change of hand stays in ZEME.
void keepFirstPrice(EditedItem& entry) {
    Record& item = entry.item;
    if (!item.has(skuchb::zeme) || !Ispris("DJCDOZEME", placeOf(entry.unit())))
        return;
    const QString kept = item[skuchb::zeme].trimmed();
    // A leading digit shows that a price is already kept, and later changes leave it alone; other
    // text in the field is overwritten.
    if (!kept.isEmpty() && kept[0].isDigit())
        return;
    // Takes the former price from `puvodni`, so this must run before `acceptUnitPrice` stores the
    // new one there.
    const Decimal previous = entry.puvodni.is(ValueType::Number) ? entry.puvodni.as<Decimal>() : Decimal(0);
    item.set(skuchb::zeme, previous.toString(4));
}

bool hasOppositeSign(const Record& item, Field<Decimal> amount) {
    // An amount must have the sign of its quantity: -100 for -2 pieces is fine, -100 for 2 is not.
    // A zero quantity lets either sign through, and an item without a quantity field may not go
    // below zero.
    return item.has(mnoz) ? item[amount] * item[mnoz] < 0 : item[amount] < 0;
}

} // namespace

bool isGrossPrice(const EditedItem& entry, const Card& card) {
    // A setting in the window wins; the card is asked only when there is none.
    return entry.cenavcdph.value_or(cardSaysGross(entry.item, card));
}

void refreshStockValue(EditedItem& entry, const Card& card, StockValue form) {
    Record& item = entry.item;
    if (!item.has(skuchb::skcena))
        return;
    // Only the full form, in a module of kind F, for a stock receipt with ucstr unset, values the
    // item at the stock price. The quantity is then taken without its sign, so the value does not
    // turn negative with it.
    const bool atStockPrice = form == StockValue::Full && entry.unit().moduleRow()[symods::typm] == u"F" &&
                              card.isStock() && item[skstr] && !item[ucstr];
    if (atStockPrice)
        item.set(skuchb::skcena, URCISKLC(entry.unit(), item[lokace], item[kod]) * item[mnoz].abs());
    else
        item.set(skuchb::skcena, URCI_POR_CENU(card, item));
}

bool acceptUnitPrice(EditedItem& entry, const UnitPriceCheck& check) {
    Record& item = entry.item;
    if (check.fromField && entry.unchanged(djcena))
        return true;
    if (item[djcena] < 0)
        return refuseItem(18);
    const Card card = cardOf(entry.unit(), item);
    warnOfSpread(entry, card, !check.fromField);
    // Stands before the first write to the item, so that a refused price leaves the other amounts
    // as they were.
    if (!aboveStockPrice(entry, card))
        return false;
    // The discount is settled before `PLNCENU` runs, so that the amounts are worked out with the
    // item's final discount.
    if (check.fromField)
        discountForTypedPrice(entry, card);

    // The window's setting on VAT applies only to a price typed in the field; a call from
    // elsewhere goes by the card.
    const PriceBasis basis{.gross = check.fromField ? isGrossPrice(entry, card) : cardSaysGross(item, card),
                           .perDistributionUnit = check.perDistributionUnit};
    if (!PLNCENU(entry.unit(), item, currencyOf(entry.document.header()), basis))
        return cannotBePriced();
    if (check.fromField) {
        refreshStockValue(entry, card, StockValue::Full);
        keepFirstPrice(entry);
    }
    entry.refreshWindow();
    entry.puvodni = item[djcena];
    return true;
}

bool acceptTotal(EditedItem& entry, bool fromField) {
    Record& item = entry.item;
    if (fromField && entry.unchanged(dcena))
        return true;
    if (hasOppositeSign(item, dcena))
        return refuseItem(18);
    const Card card = cardOf(entry.unit(), item);
    // A total typed in the field includes VAT, whatever the card says.
    const bool gross = fromField || cardSaysGross(item, card);
    if (!PLNJCENU(entry.unit(), item, currencyOf(entry.document.header()), Typed::Total, {.gross = gross}))
        return cannotBePriced();
    if (fromField)
        refreshStockValue(entry, card, StockValue::Full);
    entry.refreshWindow();
    entry.puvodni = item[dcena];
    return true;
}

bool acceptNetTotal(EditedItem& entry, Decimal net) {
    Record& item = entry.item;
    // The net amount is turned into a total first, because `puvodni` holds a total: 100 net with
    // 21 VAT is compared as 121.
    item.set(dcena, net + item[dcenadph]);
    if (entry.unchanged(dcena))
        return true;
    if (hasOppositeSign(item, dcena))
        return refuseItem(18);
    const Card card = cardOf(entry.unit(), item);
    // An item without a quantity field is reckoned as net, and neither window nor card is asked.
    const bool gross = item.has(mnoz) && isGrossPrice(entry, card);
    if (!PLNJCENU(entry.unit(), item, currencyOf(entry.document.header()), Typed::Net, {.gross = gross}))
        return cannotBePriced();
    refreshStockValue(entry, card, StockValue::Short);
    entry.refreshWindow();
    entry.puvodni = item[dcena];
    return true;
}

bool acceptVat(EditedItem& entry) {
    Record& item = entry.item;
    // The product is negative only when VAT and total differ in sign; a zero on either side
    // passes.
    if (item[dcenadph] * item[dcena] < 0)
        return refuseItem(21);
    const Currency currency = currencyOf(entry.document.header());
    // Keeps the home VAT in step with the document's: copied when the currency is the same,
    // converted at the document's rate when not.
    item.set(cenadph, inHomeCurrency(entry)
                          ? item[dcenadph]
                          : VRATCENU(entry.unit(), item[dcenadph], currency.code, currency.rate, 2));
    refreshStockValue(entry, cardOf(entry.unit(), item), StockValue::Full);
    entry.refreshWindow();
    entry.puvodni = item[dcenadph];
    return true;
}

bool showsHomeAmounts(const EditedItem& entry) {
    return !inHomeCurrency(entry) && Ispris("ZMENUCCENU", placeOf(entry.unit()));
}

bool acceptHomeTotal(EditedItem& entry) {
    Record& item = entry.item;
    if (entry.unchanged(cena))
        return true;
    if (hasOppositeSign(item, cena))
        return refuseItem(18);
    if (!PLNUCCENU(entry.unit(), item, currencyOf(entry.document.header()), Typed::Total))
        return cannotBePriced();
    refreshStockValue(entry, cardOf(entry.unit(), item), StockValue::Short);
    entry.refreshWindow();
    entry.puvodni = item[cena];
    return true;
}

bool acceptHomeNetTotal(EditedItem& entry, Decimal net) {
    Record& item = entry.item;
    // The home counterpart of `acceptNetTotal`: VAT is added before the comparison with the former
    // total. The stock value is not renewed here.
    item.set(cena, net + item[cenadph]);
    if (entry.unchanged(cena))
        return true;
    if (hasOppositeSign(item, cena))
        return refuseItem(18);
    if (!PLNUCCENU(entry.unit(), item, currencyOf(entry.document.header()), Typed::Net))
        return cannotBePriced();
    entry.refreshWindow();
    entry.puvodni = item[cena];
    return true;
}

bool acceptHomeVat(EditedItem& entry) {
    const Record& item = entry.item;
    // Checks the sign only; no other amount is recalculated from the home VAT.
    return item[cenadph] * item[cena] < 0 ? refuseItem(21) : true;
}

Decimal homeUnitPrice(const EditedItem& entry) {
    const Currency currency = currencyOf(entry.document.header());
    return VRATCENU(entry.unit(), entry.item[djcena], currency.code, currency.rate);
}

bool acceptHomeUnitPrice(EditedItem& entry, Decimal typed) {
    Record& item = entry.item;
    const Unit& unit = entry.unit();
    // Under NEPREPDJC the price in the document's currency stays as it is, and only the home total
    // and its VAT are worked out from the typed price.
    if (Ispris("NEPREPDJC", placeOf(unit))) {
        if (typed < 0)
            return refuseItem(18);
        const Decimal amount = CENA(typed, item[mnoz], item[sleva], 2);
        const QString code = item[dphkod];
        const bool gross = isGrossPrice(entry, cardOf(unit, item));
        // The home total always includes VAT, so it is added to a net amount and then read back
        // out of the total: at a rate of 21 %, 100 becomes 121, with 21 as its VAT.
        item.set(cena, gross ? amount : amount + ZNDPH(unit, amount, code, {.places = 2}).amount);
        item.set(cenadph, ZJDPH(unit, item[cena], code, {.places = 2}).amount);
        entry.refreshWindow();
        entry.puvodni = typed;
        return true;
    }
    const Currency currency = currencyOf(entry.document.header());
    // Otherwise the price is converted into the document's currency and the hook for djcena runs
    // as for a price typed there; its answer decides.
    item.set(djcena, VRATDCENU(unit, typed, currency.code, currency.rate));
    std::vector<Value> arguments{itemWindowPath(entry.document)};
    return VObj({"XXPZHB", "djcena", "S"}, arguments);
}

bool takesExtraCost(const EditedItem& entry) {
    const Record& item = entry.item;
    return item[typ].trimmed() == u"SK" && item[ucstr] && item[skstr];
}

Decimal extraCost(const EditedItem& entry) {
    const Record& item = entry.item;
    // A stock value of zero counts as not yet known; without this the result would be the net cost
    // with its sign turned.
    if (!takesExtraCost(entry) || !item.has(skuchb::skcena) || item[skuchb::skcena].isZero())
        return 0;
    // What the stock value holds beyond the net home cost: 110 against a total of 121 with 21 VAT
    // leaves 10.
    return item[skuchb::skcena] - (item[cena] - item[cenadph]);
}

void acceptExtraCost(EditedItem& entry, Decimal typed) {
    Record& item = entry.item;
    // The reverse of `extraCost`: 121 less 21 plus a typed 10 gives a stock value of 110 again.
    if (item.has(skuchb::skcena))
        item.set(skuchb::skcena, item[cena] - item[cenadph] + typed);
    entry.refreshWindow();
}

} // namespace tavelorn
