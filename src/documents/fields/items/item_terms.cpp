/*
 * Reprices an item line when one of its terms changes: discount, surcharge, VAT code, price type
 * or the choice of a price with VAT. Most of the accept functions write or read the changed term,
 * settle whether the price is gross, have PLNCENU recompute the amounts and then refresh the
 * window. A VAT code goes through followVatCode instead, which holds either the base or the total
 * fixed. priceLevels reads the price list for the prices on offer, and choosePriceLevel puts the
 * chosen one on the line.
 */
#include "documents/fields/items/item_terms.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/items/item_prices.h"
#include "handles/card_fields.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/ucmeny.h"
#include "handles/vkcsci.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/line_amounts.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

// The shared refusal: it shows the message and returns false, so a caller can return it directly.
bool cannotBePriced() {
    Chyba("POLOZKY", 17);
    return false;
}

// A blank currency in the header counts as the home currency.
bool inHomeCurrency(const EditedItem& entry) {
    const QString currency = entry.document.header()[sypohb::mena];
    return currency.isEmpty() || currency == entry.unit().homeCurrency();
}

bool price(EditedItem& entry, PriceBasis basis) {
    return PLNCENU(entry.unit(), entry.item, currencyOf(entry.document.header()), basis);
}

/// The card's own word, as hooks take it: never for free lines and receipts.
bool cardSaysGross(const Record& item, const Card& card) {
    return !card.isFree() && !item[skstr] && card.row.has(card_fields::sdph) && card.row[card_fields::sdph];
}

/// A line whose account pair is not set takes that of its VAT code.
void takeAccountPair(EditedItem& entry, const QString& code) {
    Record& item = entry.item;
    // An account pair of 12 or more characters counts as set and is kept; a shorter one is
    // replaced, provided the VAT code is found.
    if (!item.has(skuchb::saldo) || item[skuchb::saldo].text().trimmed().size() >= 12)
        return;
    Cursor codes = entry.unit().open(ucdphk::table, "dphkod");
    if (codes.seek(code))
        item.set(skuchb::saldo,
                 DocumentNumber(codes.record().padded(ucdphk::dphkmd) + codes.record()[ucdphk::dphkdal]));
}

// The number of decimal places of the document's currency, or 2 when the currency table does not
// know it.
Decimal documentPlaces(const EditedItem& entry) {
    Cursor currencies = entry.unit().open(ucmeny::table, "mena");
    return currencies.seek(QString(entry.document.header()[sypohb::mena]))
               ? currencies.record()[ucmeny::zaokr]
               : Decimal(2);
}

/// The VAT of a line under a new code: net, the base stays; gross, the totals stay.
bool followVatCode(EditedItem& entry, const QString& code, bool gross) {
    Record& item = entry.item;
    const Unit& unit = entry.unit();
    const Currency currency = currencyOf(entry.document.header());
    const bool home = inHomeCurrency(entry);
    Vat vat;
    if (!gross && home) {
        // The base is taken from the old amounts before they are overwritten. A total of 121 with
        // 21 VAT gives 100; if the new code yields 12, the total becomes 112.
        const Decimal base = item[dcena] - item[dcenadph];
        vat = ZNDPH(unit, base, code);
        item.set({{dcena, base + vat.amount},
                  {cena, base + vat.amount},
                  {dcenadph, vat.amount},
                  {cenadph, vat.amount}});
    } else if (!gross) {
        const Decimal base = item[dcena] - item[dcenadph];
        // In a foreign currency the VAT is worked out on the home base and converted back, so the
        // two VAT amounts stem from one calculation.
        const Decimal homeBase = VRATCENU(unit, base, currency.code, currency.rate, 2);
        vat = ZNDPH(unit, homeBase, code, {.places = 2});
        item.set(cena, ZAOKR(homeBase + vat.amount, 2, "R")).set(cenadph, vat.amount);
        item.set(dcenadph, VRATDCENU(unit, vat.amount, currency.code, currency.rate));
        // Reads the dcenadph set just above, so it has to come after it.
        item.set(dcena, ZAOKR(base + item[dcenadph], documentPlaces(entry), "R"));
    } else if (home) {
        // The VAT is taken out of the unchanged total; only the two VAT fields are written.
        vat = ZJDPH(unit, item[dcena], code);
        item.set(dcenadph, vat.amount).set(cenadph, vat.amount);
    } else {
        // Here the home total is the starting point, and the document's VAT is converted from the
        // result.
        vat = ZJDPH(unit, item[cena], code);
        item.set(cenadph, vat.amount);
        item.set(dcenadph, VRATDCENU(unit, vat.amount, currency.code, currency.rate));
    }
    return vat.ok;
}

/// The row of a price list that holds for the document: in its currency (blank for the home currency) and
/// for the base unit on its date, else in its currency for any unit, else the code's first.
std::optional<Record> priceListRow(const EditedItem& entry) {
    const bool goods = entry.item[typ].trimmed() == u"SK";
    Cursor list = entry.unit().open(goods ? skcsci::table : vkcsci::table, "kod", Direction::Descending);
    list.setTest([](const Record& row) { return !row[skcsci::zruseno]; });
    const QString code = entry.item[kod];
    const QString currency =
        inHomeCurrency(entry) ? QString() : QString(entry.document.header()[sypohb::mena]);
    const Date date = entry.document.header()[sypohb::vystdat];
    // Each of these keeps the first row that qualifies in the descending read, which is why each
    // is set only while still empty.
    std::optional<Record> first, inCurrency, dated, latest;
    // Read backwards, the rows of longer codes that begin with this one (A10 for A1) come first.
    for (bool found = list.seek(Prefix{code}); found && list[price_list_fields::kod].startsWith(code);
         found = list.next()) {
        // Such a row is skipped rather than ending the loop, because the rows of the exact code
        // may still follow.
        if (list[price_list_fields::kod] != code)
            continue;
        const Record row = list.record();
        if (!first)
            first = row;
        if (row[price_list_fields::mena] != currency)
            continue;
        if (!inCurrency)
            inCurrency = row;
        if (!row[price_list_fields::mjedn].isEmpty())
            continue;
        if (!latest)
            latest = row;
        if (!dated && row[price_list_fields::platiod] <= date)
            dated = row;
    }
    // A row for the base unit is preferred even if its platiod lies after the document's date;
    // rows for other units or currencies serve only when there is none.
    if (dated || latest)
        return dated ? dated : latest;
    return inCurrency ? inCurrency : first;
}

// Indexed by level minus one, so level 1 reads cena1 and level 8 reads cena8.
const Field<Decimal> levelPrices[] = {
    price_list_fields::cena1, price_list_fields::cena2, price_list_fields::cena3, price_list_fields::cena4,
    price_list_fields::cena5, price_list_fields::cena6, price_list_fields::cena7, price_list_fields::cena8};

} // namespace

bool acceptDiscount(EditedItem& entry, const DiscountCheck& check) {
    Record& item = entry.item;
    if (check.fromField && entry.unchanged(sleva))
        return true;
    const Card card = cardOf(entry.unit(), item);
    // The field follows the choice made in the window, while the hook goes by the card alone and
    // leaves distribution units out.
    const PriceBasis basis{.gross = check.fromField ? isGrossPrice(entry, card) : cardSaysGross(item, card),
                           .perDistributionUnit = check.fromField && check.perDistributionUnit};
    if (!price(entry, basis))
        return cannotBePriced();
    if (check.fromField)
        refreshStockValue(entry, card, StockValue::Short);
    entry.refreshWindow();
    entry.puvodni = item[sleva];
    return true;
}

bool acceptSurcharge(EditedItem& entry) {
    Record& item = entry.item;
    if (entry.unchanged(snc))
        return true;
    // The card is read only for a changed surcharge, and it decides on gross pricing where the
    // window has made no choice.
    const Card card = cardOf(entry.unit(), item);
    if (!price(entry, {.gross = isGrossPrice(entry, card)}))
        return cannotBePriced();
    entry.refreshWindow();
    entry.puvodni = item[snc];
    return true;
}

bool acceptVatCode(EditedItem& entry, const VatCodeCheck& check) {
    Record& item = entry.item;
    if (entry.unchanged(dphkod))
        return true;
    const QString code = item[dphkod];
    if (check.fromField)
        takeAccountPair(entry, code);
    const Card card = cardOf(entry.unit(), item);
    // Total entry settles it first. Otherwise the field asks isGrossPrice and the hook reads the
    // card, here without the skstr test that cardSaysGross makes.
    const bool gross =
        check.grossEntry ||
        (check.fromField ? isGrossPrice(entry, card)
                         : !card.isFree() && card.row.has(card_fields::sdph) && card.row[card_fields::sdph]);
    const bool ok = followVatCode(entry, code, gross);
    if (check.fromField)
        refreshStockValue(entry, card, StockValue::Short);
    if (!ok)
        return cannotBePriced();
    entry.refreshWindow();
    entry.puvodni = code;
    return true;
}

bool acceptGrossPrice(EditedItem& entry, bool gross, bool perDistributionUnit) {
    // Kept on the entry so that later checks which call isGrossPrice price the line the same way.
    entry.cenavcdph = gross;
    if (!price(entry, {.gross = gross, .perDistributionUnit = perDistributionUnit}))
        return cannotBePriced();
    entry.refreshWindow();
    return true;
}

std::vector<PriceLevel> priceLevels(const EditedItem& entry) {
    const QString type = entry.item[typ].trimmed();
    std::vector<PriceLevel> levels;
    // Lines of other types have no price list to read and get the single blank level.
    if (type != u"SK" && type != u"VK")
        return {{}};
    // Under skcena the blank level is offered first, ahead of the listed prices.
    if (entry.unit().moduleRow()[symods::skcena])
        levels.push_back({});
    const std::optional<Record> row = priceListRow(entry);
    const Currency currency = currencyOf(entry.document.header());
    const RightPlace stock = placeOf(entry.unit(), "SK");
    for (int level = 1; row && level <= 8; ++level) {
        const Decimal listed = (*row)[levelPrices[level - 1]];
        // A level is left out when its price is zero or the user lacks the PRODCENA right of the
        // same number, so the offered levels may have gaps, such as 1, 3 and 4.
        if (listed.isZero() || !Ispris("PRODCENA" + QString::number(level), stock))
            continue;
        const QString rowCurrency = (*row)[price_list_fields::mena];
        Decimal inDocument = listed;
        if (rowCurrency != QString(entry.document.header()[sypohb::mena])) {
            // In a home-currency document the price is converted from the row's currency; in a
            // foreign one it is converted into the document's currency. Both use the header's
            // rate.
            inDocument = inHomeCurrency(entry)
                             ? VRATCENU(entry.unit(), listed, rowCurrency, currency.rate)
                             : VRATDCENU(entry.unit(), listed, currency.code, currency.rate);
        }
        levels.push_back({QString::number(level), inDocument});
    }
    if (levels.empty())
        levels.push_back({});
    return levels;
}

bool choosePriceLevel(EditedItem& entry, const PriceLevel& chosen) {
    Record& item = entry.item;
    if (item[typ].trimmed() == u"NE")
        return true;
    // The discount is cleared before pricing, so the line is not discounted on top of the chosen
    // price.
    item.set(djcena, chosen.price).set(sleva, 0);
    // Without a choice in the window the price counts as net; the card is not asked here.
    if (!price(entry, {.gross = entry.cenavcdph.value_or(false)}))
        return cannotBePriced();
    entry.refreshWindow();
    return true;
}

} // namespace tavelorn
