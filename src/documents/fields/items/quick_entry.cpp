/*
 * Puts goods on a document straight from a typed code or quantity, raising a line that already
 * holds them or adding a new one. Either way the line is prepared apart from the document, tested
 * for stock, priced, and held against the ceiling before it is written, so a refusal leaves the
 * document's lines alone. A new line that lacks a VAT code or a price is handed to the caller's
 * openItem instead. enterCode leaves the goods' code in `poslkod`, and enterQuantity works on that
 * code, so it does nothing until a code has succeeded. Both also move the session's `gsklokace`,
 * which later lookups start from.
 */
#include "documents/fields/items/quick_entry.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/fields/edited_item.h"
#include "documents/fields/items/item_identity.h"
#include "documents/framework/item_operations.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "pricing/lines/components.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

// The right is asked for the given location, not the one the unit's place carries. A location with
// no row counts as locked, as does one whose `uzzamek` is filled.
bool isLocked(const Unit& unit, const QString& location) {
    RightPlace place = placeOf(unit, "SK");
    place.location = location;
    if (Ispris("ZAMEK", place))
        return true;
    Cursor locations = unit.open(skjelo::table, "lokace");
    return !locations.seek(location) || !locations.record()[skjelo::uzzamek].isEmpty();
}

// findCode works on an edited item, so a probe line that is never added to the document stands in
// for one. It carries the session's location, and once the code is found it also serves to fetch
// the card.
std::optional<Card> findGoods(EditedDocument& document, const QString& typed) {
    Record probe = document.items().newRecord();
    probe.set(typ, "SK").set(lokace, session().gsklokace);
    EditedItem lookUp(document, probe);
    const std::optional<QString> code = findCode(lookUp, typed);
    if (!code)
        return std::nullopt;
    return cardOf(document.unit(), probe.set(kod, *code));
}

// With `usualFirst` the preset is passed over here, but enterQuantity has by then put it in
// `gsklokace`, so a card without a usual location still gets it. For preset A and usual location
// B, a typed code goes to A and a new line from the quantity box to B.
QString locationFor(const Unit& unit, const Card& card, bool usualFirst) {
    const QString preset = IsprisText("DEFLOKACE", placeOf(unit, "SK")).trimmed();
    const QString usual = card.row[card_fields::prolok];
    if (!usualFirst && !preset.isEmpty())
        return preset;
    return usual.isEmpty() ? session().gsklokace : usual;
}

/// How quick entry reckons free stock. A new item is tested as the item window tests it, the quantity box's
/// without the consignment location; a raise by the quantity box counts the same free stock, blocked issues
/// left out, but tests it for a request item too.
enum class StockRule { Plain, WithoutConsignmentLocation, Full };

// An empty result means that no consignment location takes part.
QString consignmentLocation(const Unit& unit, StockRule rule) {
    return rule == StockRule::Full ? IsprisText("PLNZLOKACE", placeOf(unit)).trimmed() : QString();
}

/// The free stock that a refused item is told of.
Decimal freeStock(const Unit& unit, const Card& card, const QString& location, StockRule rule) {
    // With `stav` 10, `povvyd` 3 and `blkvyd` 2 the result is 5. A consignment location holding 4
    // makes it 9, and `povprij` is then left out; it counts only for a `komise` card when no such
    // location applies. Goods with no row at the item's own location give 0, whatever the
    // consignment location holds.
    Cursor states = unit.open(skstlo::table, "kod");
    if (!states.seek(location, card.code()))
        return 0;
    const Record state = states.record();
    Decimal free = state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
    if (const QString consignment = consignmentLocation(unit, rule); !consignment.isEmpty())
        return free + (states.seek(consignment, card.code()) ? states.record()[skstlo::stav] : Decimal(0));
    if (card.row[skcisl::komise])
        free += state[skstlo::povprij];
    return free;
}

/// A request item waits on the unit's default level; only the levels that hold stock need it free, whatever
/// consignment would add.
StockTest stockTestOf(const Unit& unit, const Record& item, const Card& card, StockRule rule) {
    // Having the column `mnpovo`, whatever its value, marks a request item. Levels BLOK and POVO
    // fall through to the ordinary test below; any other level is passed alone, without
    // consignment.
    if (item.has(mnpovo) && rule != StockRule::Plain) {
        const QString level = unit.row()[syjedn::urrez].trimmed();
        if (level != u"BLOK" && level != u"POVO")
            return {.level = level};
    }
    return {.consignmentLocation = consignmentLocation(unit, rule),
            .consignmentItem = card.row[skcisl::komise]};
}

bool coveredByStock(const EditedDocument& document, const Record& item, const Card& card, StockRule rule) {
    const Unit& unit = document.unit();
    // A receipt brings goods in, so its stock is not tested.
    if (item[skstr])
        return true;
    // The item's whole quantity is tested, so raise must add the increase before it calls this.
    if (URCISTAV(unit, item, item[mnoz], stockTestOf(unit, item, card, rule)))
        return true;
    tellShortage(6, freeStock(unit, card, item[lokace], rule), item.has(mjedn) ? item[mjedn] : QString());
    return false;
}

/// A document may have a ceiling of its total (`CENSTROP`). The item's old amount is no longer in the total
/// when it is raised, so it is taken off before the new one is added.
bool withinCeiling(const EditedDocument& document, const Record& item, Decimal formerAmount) {
    const Decimal ceiling = IsprisNumber("CENSTROP", placeOf(document.unit()));
    // A ceiling of 0 or less means there is none, and reaching it exactly is allowed. With a
    // ceiling of 1000, a total of 900 and a line going from 200 to 300, the sum is 1000 and
    // passes; at 301 it does not.
    if (ceiling <= 0 || document.totals.doklcena - formerAmount + item[dcena] <= ceiling)
        return true;
    // Under NADSTROP the outcome of message 76 decides; without that right the item is refused.
    if (Ispris("NADSTROP", placeOf(document.unit())))
        return Chyba("POLOZKY", 76);
    Chyba("POLOZKY", 77);
    return false;
}

Terms documentTerms(const EditedDocument& document) {
    return termsOf(document.header());
}

/// The price of the goods for the quantity, and its discount: the action's discount of this very price, if
/// an action won, so that it never passes to another item.
void priceItem(const EditedDocument& document, Record& item, const Card& card) {
    const Unit& unit = document.unit();
    PriceRequest request = requestOf(unit, item);
    // The price may depend on the quantity, so `mnoz` must hold its final value before this is
    // called.
    request.quantity = item[mnoz];
    const Price price = URCI_CENU(unit, card, documentTerms(document), request);
    item.set(djcena, price.amount);
    item.set(sleva, unit.moduleRow()[symods::skcena] ? Decimal(0)
                                                     : URCISLEV(unit, card, documentTerms(document), price));
}

bool fillAmounts(const EditedDocument& document, Record& item, const Card& card) {
    // Only an issue can be priced gross; on a receipt the card's `sdph` is disregarded.
    return PLNCENU(document.unit(), item, currencyOf(document.header()),
                   {.gross = !item[skstr] && card.row[card_fields::sdph]});
}

// The first code found wins: the header's, then the card's for the direction of the goods, then
// the one set under the rights. All three may be empty, and add then hands the item over.
QString vatCodeFor(const EditedDocument& document, const Card& card, bool receipt) {
    QString code = document.header()[sypohb::dphkod];
    if (code.isEmpty())
        code = card.row[receipt ? card_fields::dphnak : card_fields::dphprod];
    if (code.isEmpty())
        code = IsprisText(receipt ? "DPHNAK" : "DPHPROD", placeOf(document.unit())).trimmed();
    return code;
}

// The line comes back without price, discount or VAT code, which add fills in afterwards. Its
// direction is taken from the header, and the stock test, the VAT code and the price basis all
// follow from it.
Record newItem(EditedDocument& document, const Card& card, const QString& location, Decimal quantity) {
    const Record& header = document.header();
    const bool receipt = header[sypohb::skstr];
    Record item = document.items().newRecord();
    const QString key = document.nextItemKey();
    item.set(document.itemKey(), key);
    // Not every kind of item has this column, nor the two near the end, so each is asked for
    // before it is set.
    if (item.has(cislopz))
        item.set(cislopz, key);
    item.set({{typ, "SK"},
              {skstr, receipt},
              {lokace, location},
              {mnoz, quantity},
              {ucstr, PLNUCSTR(document.unit(), receipt)},
              {stredisko, header[sypohb::stredisko]},
              {projekt, header[sypohb::projekt]},
              {prkod, header[sypohb::prkod]},
              {prno, header[sypohb::prno]},
              {datusk, header[sypohb::phdat]},
              {datum, header[sypohb::phdat]},
              {kod, card.code()},
              {popis, card.row[card_fields::popis]},
              {mjedn, card.row[card_fields::mjedn]},
              {zmena, true}});
    if (item.has(skuchb::zeme))
        item.set(skuchb::zeme, card.row[card_fields::zemep]);
    if (item.has(skuchb::skp))
        item.set(skuchb::skp, card.row[card_fields::celklas]);
    stampCreated(item);
    return item;
}

// The prepared line is not in the document at this point. Handed is neither Added nor Raised, so
// the callers leave the rounding line alone.
QuickResult handOver(QuickEntry& entry, const Record& prepared) {
    if (entry.openItem)
        entry.openItem(prepared);
    return QuickResult::Handed;
}

/// The item of the copy that holds these goods at one of these locations; the copy stands on it.
bool findItem(EditedDocument& document, const Card& card, const QStringList& locations) {
    Cursor& items = document.items();
    // The order of the locations outranks that of the lines: for A then B, a line at A is taken
    // even if one at B stands before it. raise reads the line on which the cursor stops, so
    // nothing may move the cursor in between.
    for (const QString& location : locations) {
        for (bool found = items.top(); found; found = items.next()) {
            const Record& row = items.record();
            if (row[typ].trimmed() == u"SK" && row[kod] == card.code() && row[lokace] == location)
                return true;
        }
    }
    return false;
}

QuickResult add(QuickEntry& entry, const Card& card, const QString& location, Decimal quantity,
                StockRule rule) {
    EditedDocument& document = entry.document;
    Record item = newItem(document, card, location, quantity);
    if (!coveredByStock(document, item, card, rule))
        return QuickResult::Refused;
    const QString vat = vatCodeFor(document, card, item[skstr]);
    if (vat.isEmpty())
        return handOver(entry, item);
    item.set(dphkod, vat);
    priceItem(document, item, card);
    // A price of zero is left for the item window to settle; the item goes there with its VAT code
    // already filled in.
    if (item[djcena].isZero())
        return handOver(entry, item);
    if (!fillAmounts(document, item, card)) {
        Chyba("POLOZKY", 17);
        return QuickResult::Refused;
    }
    // None of a new line's amount is in the document's total yet, so there is nothing to take off.
    if (!withinCeiling(document, item, 0))
        return QuickResult::Refused;

    // Components are written only after the last test that can refuse, so no refused line leaves
    // any behind. Whatever the key already has among components and serial numbers is cancelled
    // first, so that it does not mix with the new line's.
    if (const Cursor* components = document.components()) {
        const QString key = item[document.itemKey()];
        cancelDetails(document.itemKey(), key, {components, document.serialNumbers()});
        if (card.row[skcisl::rozklad])
            PLNKOMP(document.unit(), document.header(), {*components, keysOf(item)}, card.code(), item[mnoz]);
    }
    document.addItem(item);
    entry.poslkod = card.code();
    return QuickResult::Added;
}

QuickResult raise(QuickEntry& entry, const Card& card, Decimal more, StockRule rule, bool pricesAgain) {
    EditedDocument& document = entry.document;
    Record item = document.items().record();
    // Read before fillAmounts writes the new amount into the same field, since the ceiling test
    // needs the old one.
    const Decimal formerAmount = item[dcena];
    item.add(mnoz, more);
    if (!coveredByStock(document, item, card, rule))
        return QuickResult::Refused;
    // A card with `ckat` filled is priced again at the new quantity even when the caller did not
    // ask for it; otherwise the line keeps its unit price and discount.
    const bool tiers = !card.row[card_fields::ckat].isEmpty();
    if (pricesAgain || tiers)
        priceItem(document, item, card);
    if (!fillAmounts(document, item, card)) {
        Chyba("POLOZKY", 17);
        return QuickResult::Refused;
    }
    if (!withinCeiling(document, item, formerAmount))
        return QuickResult::Refused;
    document.replaceItem(item);
    entry.poslkod = card.code();
    return QuickResult::Raised;
}

void runNamed(const EditedDocument& document, const QString& setting) {
    // An empty setting means there is no procedure to call.
    if (const QString procedure = IsprisText(setting, placeOf(document.unit())).trimmed();
        !procedure.isEmpty())
        registry().call(procedure, {document.windowName});
}

} // namespace

QuickResult enterCode(QuickEntry& entry, const QString& typed, Decimal quantity) {
    if (typed.trimmed().isEmpty())
        return QuickResult::Nothing;
    EditedDocument& document = entry.document;
    if (isLocked(document.unit(), session().gsklokace)) {
        Chyba("POLOZKY", 3);
        return QuickResult::Refused;
    }
    const std::optional<Card> card = findGoods(document, typed.trimmed());
    // Cleared before the outcome is known, so that after a code that was not found or was refused,
    // a typed quantity cannot change the goods entered before it.
    entry.poslkod.clear();
    if (!card) {
        // Under RYCHLYKOD the caller learns of the unknown code from the result, and no message is
        // shown.
        if (Ispris("RYCHLYKOD", placeOf(document.unit())))
            return QuickResult::NotFound;
        Chyba("POLOZKY", 69);
        return QuickResult::Refused;
    }
    const QString location = locationFor(document.unit(), *card, false);
    // The location is kept for the session even if the line is refused afterwards.
    session().gsklokace = location;
    const QString usual = card->row[card_fields::prolok];
    const QuickResult result = entry.sumsEqualGoods && findItem(document, *card, {location, usual})
                                   ? raise(entry, *card, quantity, StockRule::Full, false)
                                   : add(entry, *card, location, quantity, StockRule::Full);
    if (result == QuickResult::Added || result == QuickResult::Raised)
        kontrnezaokrcenu(document); // the rounding line follows every change of the lines
    // Runs whatever the result of adding or raising, a refusal included, whereas KONTRMNOZ below
    // needs a changed line.
    runNamed(document, "KONTRKOD");
    return result;
}

QuickResult enterQuantity(QuickEntry& entry, Decimal quantity) {
    EditedDocument& document = entry.document;
    // A zero quantity changes nothing; it does not remove the line.
    if (entry.poslkod.isEmpty() || quantity.isZero())
        return QuickResult::Nothing;
    const Card card = cardOf(document.unit(), "SK", entry.poslkod);
    if (card.row[card_fields::kod].isEmpty())
        return QuickResult::Nothing;
    const QString preset = IsprisText("DEFLOKACE", placeOf(document.unit(), "SK")).trimmed();
    const QString usual = card.row[card_fields::prolok];
    // Set before the search and before locationFor, both of which read it.
    session().gsklokace = !preset.isEmpty() ? preset : usual.isEmpty() ? session().gsklokace : usual;
    const bool inFull = entry.quantityRules.freeStockInFull;
    QuickResult result;
    if (entry.sumsEqualGoods && findItem(document, card, {session().gsklokace, usual}))
        result = raise(entry, card, quantity - 1, inFull ? StockRule::Full : StockRule::Plain, true);
    else
        result = add(entry, card, locationFor(document.unit(), card, true), quantity,
                     inFull ? StockRule::Full : StockRule::WithoutConsignmentLocation);
    if (result == QuickResult::Added || result == QuickResult::Raised) {
        // The rounding line is brought up to date first, so the hook finds it in step with the
        // lines.
        kontrnezaokrcenu(document);
        if (entry.quantityRules.callsHook)
            runNamed(document, "KONTRMNOZ");
    }
    return result;
}

} // namespace tavelorn
