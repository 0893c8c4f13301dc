/*
 * Checks a typed quantity against the rules for an item line and, once it passes, prices the line
 * for it. acceptQuantity runs the steps in a fixed order: the sign settles the side, free stock is
 * tested, the limits set by requests, invoices and corrections are compared, and then the unit
 * price, distribution quantity, amounts and stock value follow. The steps share the item record in
 * EditedItem and the remembered quantity in puvodni, and a Distribution carries the outcome of the
 * stock step into the limits step. A refusal by the sign, stock or limits step ends the run before
 * the line is priced.
 */
#include "documents/fields/items/item_quantity.h"

#include "documents/fields/items/item_prices.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/edited_item.h"
#include "documents/fields/header/numbers.h"
#include "handles/card_fields.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "platform/forms/prompter.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

// A remembered value that is not a number counts as 0, so a sign comparison with it finds no
// change of sign.
Decimal remembered(const EditedItem& entry) {
    return entry.puvodni.is(ValueType::Number) ? entry.puvodni.as<Decimal>() : Decimal(0);
}

/// The side that a new item of this document stands on, unless it is a return.
bool usualSide(const EditedItem& entry) {
    const Record& module = entry.unit().moduleRow();
    // A module side of 2 leaves the choice to the document header; otherwise the side comes from
    // ucstrp.
    return module[symods::skstr] == 2 ? entry.document.header()[sypohb::skstr] : module[symods::ucstrp];
}

/// A return turns the stock side, or for a service that posts on the other side the accounting side.
bool followSign(EditedItem& entry, Decimal quantity) {
    Record& item = entry.item;
    if (!entry.isNew()) {
        // The product is negative only when the signs differ: 5 typed over -3 gives -15 and is
        // refused, while 0 passes from either side. A stored item thus cannot turn into a return
        // or back.
        if (quantity * remembered(entry) < 0)
            return refuseItem(12);
        return true;
    }
    if (quantity < 0) {
        if (!takesReturns(entry.unit()))
            return refuseItem(11);
        const Card card = cardOf(entry.unit(), item);
        const bool postsOtherwise = card.isWork() && card.row.has(vkcisl::ucdobr) && card.row[vkcisl::ucdobr];
        // The side is set to the opposite of the usual one, not toggled, so typing a second
        // negative quantity does not turn it back.
        item.set(postsOtherwise ? ucstr : skstr, !usualSide(entry));
    } else if (DOBRTEST(entry.unit(), item[skstr])) {
        // A new item typed negative and then positive gets its usual sides back. Both are set
        // because the return may have turned either one.
        item.set(ucstr, usualSide(entry)).set(skstr, usualSide(entry));
    }
    return true;
}

/// Whose stock counts beside the location's own: that of consignment goods.
StockTest consignment(const EditedItem& entry, const QString& level) {
    StockTest test{.level = level};
    const QString location = IsprisText("PLNZLOKACE", placeOf(entry.unit())).trimmed();
    if (!location.isEmpty())
        test.consignmentLocation = location;
    else {
        const Card card = cardOf(entry.unit(), entry.item);
        test.consignmentItem = card.isStock() && card.row[skcisl::komise];
    }
    return test;
}

bool hasConsignment(const StockTest& test) {
    return test.consignmentItem || !test.consignmentLocation.isEmpty();
}

/// Under KOMISVAR, consignment goods are also tested against the location's own stock.
bool ownStockCovers(const EditedItem& entry, const StockTest& test, Decimal quantity) {
    const RightPlace stock = placeOf(entry.unit(), "SK");
    if (!hasConsignment(test) || !Ispris("KOMISVAR", stock) || URCISTAV(entry.unit(), entry.item, quantity))
        return true;
    // The user is told of the shortage in each case, but it stops the quantity only under
    // KOMISBLOK.
    tellShortage(13, freeStockOf(entry.unit(), entry.item[lokace], entry.item[kod]), entry.item[mjedn],
                 {.notice = true});
    return !Ispris("KOMISBLOK", stock);
}

// Whether the quantity has been spread over the levels yet, and with what result. withinLimits
// reads it so that a spread done for the stock test is not run a second time.
struct Distribution {
    bool ran = false;
    bool failed = false;
};

Distribution distribute(EditedItem& entry) {
    // A new item has no earlier quantity to pass on; a stored one passes the remembered quantity.
    const std::optional<Decimal> previous =
        entry.isNew() ? std::nullopt : std::optional<Decimal>(remembered(entry));
    return {true, !PLNMNOZ(entry.unit(), entry.item, previous)};
}

/// Free stock that covers `tested` now, or once the cancelled items of the copy have given theirs back.
bool stockCovers(EditedItem& entry, Decimal tested, const StockTest& test) {
    // The second test runs only when the first fails. With 10 tested and 4 given back by cancelled
    // items, 6 is then enough.
    return URCISTAV(entry.unit(), entry.item, tested, test) ||
           URCISTAV(entry.unit(), entry.item, tested - givenBackByCancelled(entry.document, entry.item),
                    test);
}

// For a PZHB document this also spreads the quantity and reports that through the distribution
// parameter; when the stock test is skipped, the parameter stays untouched and withinLimits does
// the spreading.
bool coveredByStock(EditedItem& entry, Decimal quantity, Distribution& distribution) {
    if (!TESTOBJ(entry.unit(), entry.item))
        return true;
    const Unit& unit = entry.unit();
    const QString level = unit.row()[syjedn::urrez].trimmed();
    const StockTest test = consignment(entry, level);
    const Record stored = storedRequest(entry.unit(), entry.item);
    const Record& item = entry.item;

    if (entry.document.typpol() == u"PZHB") {
        distribution = distribute(entry);
        // What the stored request has delivered or holds already is taken off, so that it is not
        // demanded twice: 10 typed, with 2 delivered and 3 on mnpovo, tests 5. Without skkdisp
        // only the growth of the item's two holding levels counts, and those are read after
        // distribute has run.
        const Decimal tested = unit.moduleRow()[symods::skkdisp]
                                   ? quantity.abs() - stored[dodano] - stored[mnpovo] - stored[mnblok]
                                   : (item[mnpovo] + item[mnblok]).abs() - stored[mnpovo] - stored[mnblok];
        if (!stockCovers(entry, tested, test)) {
            tellShortage(13, freeStockOf(unit, item[lokace], item[kod]), item[mjedn], {.notice = true});
            const bool production = unit.moduleRow()[symods::typm] == u"P";
            // For production a shortage stops the quantity unless PODSTAV is set. Elsewhere it
            // stops it when the unit's level is POVO or BLOK; at other levels the notice is all
            // that happens.
            if (production ? !Ispris("PODSTAV", placeOf(unit)) : (level == u"POVO" || level == u"BLOK"))
                return false;
            return true;
        }
        return ownStockCovers(entry, test, tested);
    }
    // A quantity equal to what the stored request has invoiced needs no further stock test.
    if (stored[mnozuc] == quantity)
        return true;
    const Decimal tested = quantity.abs() - stored[dodano] - stored[mnpovo] - stored[mnblok];
    if (!stockCovers(entry, tested, test)) {
        tellShortage(13, freeStockOf(unit, item[lokace], item[kod]), item[mjedn], {.notice = true});
        return false;
    }
    return ownStockCovers(entry, test, tested);
}

/// What of a request may still be invoiced by this item.
Decimal openOnRequest(const EditedItem& entry, const Record& request) {
    const Record& settings = entry.unit().row();
    Decimal open;
    if (settings[syjedn::bezdod])
        open = settings[syjedn::povol] == 1 ? request[mnpovo] + request[dodano] : request[mnoz];
    else
        open = entry.item[typ].trimmed() == u"SK" ? request[dodano] : request[mnpovo] + request[dodano];
    Cursor stored = entry.unit().open(skuchb::table, "cislouc");
    // The item's own stored quantity is part of the request's mnozuc and is taken out, or the line
    // would compete with itself. With 10 open, 8 invoiced and 3 of those its own, the result is 10
    // - (8 - 3) = 5.
    const Decimal own = stored.seek(entry.item[skuchb::cislouc]) ? stored.record()[skuchb::mnoz] : Decimal(0);
    return open - (request[mnozuc] - own);
}

bool withinLimits(EditedItem& entry, Decimal quantity, const Distribution& distribution) {
    const Unit& unit = entry.unit();
    Record& item = entry.item;
    if (entry.document.typpol() == u"PZHB") {
        // Uses the result of the stock step if there is one and spreads the quantity now if not,
        // so the levels are filled on both paths.
        if ((distribution.ran ? distribution.failed : distribute(entry).failed))
            return refuseItem(14);
        if (quantity.abs() >= item[mnozuc])
            return true;
        // Work in production may fall below what was booked of it; the user is told so all the same.
        const bool serviceOfKindV = item[typ].trimmed() == u"VK" && unit.moduleRow()[symods::typm] == u"V";
        Chyba("POLOZKY", 15, {.notice = true});
        return serviceOfKindV;
    }

    const Record request = storedRequest(entry.unit(), entry.item);
    const bool requested = !request[cislopz].isEmpty();
    const QString own = item.has(skuchb::cislouc) ? item[skuchb::cislouc] : QString();
    // The first two characters of the numbers are compared. An item without an invoice item number
    // has a blank prefix, so it differs from a request number that is filled in.
    const bool fromOtherModule = own.left(2) != item[cislopz].left(2);
    if (!entry.isNew() && requested && fromOtherModule && quantity.abs() > openOnRequest(entry, request)) {
        // The request would be invoiced beyond what it allows: the line keeps the quantity it had.
        entry.item.set(mnoz, remembered(entry));
        return refuseItem(16);
    }
    // Where invoice item and request share the prefix, a stock line may not drop below what the
    // request has delivered.
    if (!entry.isNew() && requested && !fromOtherModule && item[typ].trimmed() == u"SK" &&
        quantity.abs() < request[dodano])
        return refuseItem(54);
    if (item.has(skuchb::oprcislo) && !item[skuchb::oprcislo].isEmpty() &&
        correctableRest(unit, item, quantity) < 0) {
        Chyba("POLOZKY", 72);
        return false;
    }
    if (Ispris("HLASSNIZ", placeOf(unit)) && entry.document.typpol() == u"UCHB" && requested &&
        fromOtherModule && request[dodano] > quantity)
        prompter().ask({.text = "!!! POZOR !!!\nSnížením fakturovaného množství se automaticky nesníží "
                                "množství dodané.\nChceteli snížit dodané množství zrušte položku DL "
                                "příp. vytvořte opravný DL.",
                        .title = "Informace"});
    return true;
}

// Asks the price engine again only where the quantity can matter: the card has a ckat or
// JINAPRCENA is filled in. Otherwise djcena stays as it is, as it does for free lines and for
// items with skstr set.
void priceForQuantity(EditedItem& entry, const Card& card, Decimal quantity) {
    Record& item = entry.item;
    if (card.isFree() || item[skstr])
        return;
    const bool tiers = card.row.has(card_fields::ckat) && !card.row[card_fields::ckat].isEmpty();
    if (!tiers && IsprisText("JINAPRCENA", placeOf(entry.unit(), card.type)).trimmed().isEmpty())
        return;
    Terms terms = termsOf(entry.document.header());
    // The header's discount is cleared before the engine is asked, so it plays no part in the
    // amount written to djcena.
    terms.discount = {};
    PriceRequest request = requestOf(entry.unit(), item);
    request.quantity = quantity;
    item.set(djcena, URCI_CENU(entry.unit(), card, terms, request).amount);
}

// Keeps distmnoz in step with the quantity. The same or a blank distribution unit copies it;
// otherwise it is divided by the unit's factor, so 24 with a factor of 12 gives 2.
void followInDistributionUnits(EditedItem& entry, Decimal quantity) {
    Record& item = entry.item;
    if (!item.has(distmnoz))
        return;
    if (item[distjedn] == item[mjedn] || item[distjedn].isEmpty()) {
        item.set(distmnoz, quantity);
        return;
    }
    Cursor units = entry.unit().open(skdjed::table, "kod");
    // A factor of 0 says nothing, as if there were no such unit.
    const Decimal factor = units.seek(item[kod], item[distjedn]) ? units.record()[skdjed::dmnoz] : Decimal(0);
    item.set(distmnoz, factor.isZero() ? quantity : quantity / factor);
}

} // namespace

Decimal givenBackByCancelled(EditedDocument& document, const Record& item) {
    if (!document.hasCopies())
        return 0;
    const Unit& unit = document.unit();
    const bool deliveriesGo = document.itemOptions.DEL_DODACI_LIST || Ispris("DELDODL", placeOf(unit));
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    Cursor copy = document.items().openAgain();
    Decimal back;
    for (const Record& row : copy.all()) {
        const bool sameGoods = row[lokace] == item[lokace] && row[kod] == item[kod];
        // The order of these tests matters: the request's fields are read only after its seek has
        // succeeded, because the cursor stands on the right row only then.
        if (!row[row_marks::zruseno] || !row[row_marks::zmena] || !sameGoods || row[skstr] ||
            row[typ].trimmed() != u"SK" || row[cislopz].isEmpty() || !requests.seek(row[cislopz]) ||
            requests[skpzhb::skstr])
            continue;
        // A request with 3 on mnpovo, 1 on mnblok and 5 delivered gives back 4, or 9 when the
        // deliveries go too.
        back += requests[mnpovo] + requests[mnblok] + (deliveriesGo ? requests[dodano] : Decimal(0));
    }
    return back;
}

Decimal correctableRest(const Unit& unit, const Record& item, Decimal typed) {
    Cursor invoiceItems = unit.open(skuchb::table, "cislouc");
    const QString corrected = item[skuchb::oprcislo];
    const Decimal sold =
        invoiceItems.seek(corrected) ? invoiceItems.record()[skuchb::mnoz].abs() : Decimal(0);
    Cursor corrections = unit.open(skuchb::table, "oprcislo");
    // Starts from the size of the typed quantity: with 10 sold, 4 taken by another correction and
    // -3 typed, 3 are left; with -7 typed the result is -1.
    Decimal taken = typed.abs();
    for (bool found = corrections.seek(corrected); found && corrections[skuchb::oprcislo] == corrected;
         found = corrections.next()) {
        // The item's own stored row is passed over, since the typed quantity takes its place.
        if (corrections[skuchb::cislouc] != item[skuchb::cislouc])
            taken += corrections[skuchb::mnoz].abs();
    }
    return sold - taken;
}

bool acceptQuantity(EditedItem& entry, const QuantityOptions& options) {
    Record& item = entry.item;
    const Decimal quantity = item[mnoz];
    if (entry.unchanged(mnoz))
        return true;
    const HoldReads held(*entry.reads);
    // The sign comes first because it may turn skstr, which priceForQuantity reads to decide
    // whether to price at all.
    if (!followSign(entry, quantity))
        return false;
    Distribution distribution;
    if (!coveredByStock(entry, quantity, distribution) || !withinLimits(entry, quantity, distribution))
        return false;

    const Card card = cardOf(entry.unit(), item);
    // The unit price has to be in place before PLNCENU works out the amounts, and the stock value
    // is refreshed after those.
    priceForQuantity(entry, card, quantity);
    if (!options.keepsDistributionQuantity)
        followInDistributionUnits(entry, quantity);
    const PriceBasis basis{.gross = isGrossPrice(entry, card),
                           .perDistributionUnit =
                               options.pricesPerDistributionUnit ||
                               isPricedPerDistributionUnit(entry.unit(), entry.document.header())};
    if (!PLNCENU(entry.unit(), item, currencyOf(entry.document.header()), basis)) {
        Chyba("POLOZKY", 17);
        return false;
    }
    refreshStockValue(entry, card, StockValue::Full);
    entry.refreshWindow();
    // Remembered only after every step has accepted, so the next sign check compares with the last
    // accepted quantity.
    entry.puvodni = quantity;
    return true;
}

} // namespace tavelorn
