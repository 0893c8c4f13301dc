/*
 * Reverses deliveries on a production order by adding rows, not by lowering the delivered quantity
 * of the old ones. VRACENI tests the order's state, collects the items with something left to
 * return and, for types 2 and 3, lets the user narrow them; VRATKOMP then books each one and saves
 * the working copies once at the end. For each booked item bookReturn() raises the returned
 * quantity mnozopr on the source row and adds two rows, one going back and one asking for the item
 * again. What is still open is dodano less mnozopr throughout, so both fields must stay consistent
 * for later returns.
 */
#include "workflow/actions/production/item_return.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/framework/document_opening.h"
#include "documents/saving/item_kind.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "pricing/lines/line_quantity.h"
#include "workflow/actions/production/return_window.h"
#include "workflow/states/state_tables.h"

#include <set>

namespace tavelorn {
namespace {

namespace st = state_definition;

Decimal freeStock(const Unit& unit, const Record& item) {
    Cursor state = unit.open(skstlo::table, "kod");
    // An item without a stock row at this location counts as having nothing free. With stav 10,
    // povvyd 3 and blkvyd 2, 5 are free.
    if (!state.seek(item[skpzhb::lokace], item[skpzhb::kod]))
        return 0;
    return state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
}

bool isStock(const Record& item) {
    return item[skpzhb::typ] == "SK";
}

/// The levels of a new row of `quantity`: what free stock cannot cover of an issue on a strong default level
/// stays ordered, and the default level takes the rest.
void setLevels(const Unit& unit, Record& row, Decimal quantity) {
    const std::optional<Field<Decimal>> level = defaultLevel(unit);
    const Decimal free = freeStock(unit, row);
    const QString name = level ? level->name().toUpper() : QString();
    const bool strong = name == "MNPOVO" || name == "MNBLOK";
    // For an issue of 10 with 6 free and MNPOVO as the default level, mnobje becomes 4 and mnpovo
    // 6. With a level other than these two, mnobje stays 0.
    row.set(skpzhb::mnobje,
            isStock(row) && !row[skpzhb::skstr] && strong && quantity > free ? quantity - free : Decimal(0));
    // newRow() has set the delivered and level quantities to 0, so only the unit's default level
    // is filled here; a unit without one leaves them all at 0. Items other than stock take the
    // whole quantity, since free stock does not limit them.
    if (level)
        row.set(*level, isStock(row) ? std::min(quantity, free) : quantity);
}

/// A new row from `source`: no delivery, no levels, no VAT-inclusive or invoiced prices.
Record newRow(EditedDocument& document, const Record& source, Decimal quantity) {
    Record row = source;
    // The row needs a key of its own, because parts and serial numbers are tied to rows by
    // cislopz. Fields not listed here, such as the unit price and the location, carry over from
    // the source.
    row.set({{skpzhb::cislopz, document.nextItemKey()},
             {skpzhb::mnoz, quantity},
             {skpzhb::mnozuc, Decimal(0)},
             {skpzhb::dodano, Decimal(0)},
             {skpzhb::mnreze, Decimal(0)},
             {skpzhb::mnblok, Decimal(0)},
             {skpzhb::mnpovo, Decimal(0)},
             {skpzhb::cenadph, Decimal(0)},
             {skpzhb::dcenadph, Decimal(0)},
             {skpzhb::ucena, Decimal(0)},
             {skpzhb::ucenadph, Decimal(0)}});
    return row;
}

/// The product's components and serial numbers go with each row made from it.
void copyParts(EditedDocument& document, const QString& from, const Record& row) {
    if (Cursor* components = document.components()) {
        // The matching rows are collected first and inserted afterwards, so that the walk over the
        // table never meets the rows it is adding.
        std::vector<Record> copies;
        for (const Record& part : components->clone().all())
            if (part[skkomp::cislopz] == from && !part[skkomp::zruseno])
                copies.push_back(part);
        for (Record part : copies)
            components->insert(part.set({{skkomp::cislopz, row[skpzhb::cislopz]},
                                         {skkomp::cislouc, QString()},
                                         {skkomp::zmena, true}}));
    }
    if (Cursor* serials = document.serialNumbers()) {
        std::vector<Record> copies;
        for (const Record& serial : serials->clone().all())
            if (serial[skschb::cislopz] == from && !serial[skschb::zruseno])
                copies.push_back(serial);
        // The numbers from the counter fields are emptied so that the copy does not pass for the
        // source's record, and the direction follows the new row: a return and its repeat request
        // get opposite skstr values.
        for (Record serial : copies)
            serials->insert(serial.set({{skschb::cislopz, row[skpzhb::cislopz]},
                                        {skschb::cislouc, QString()},
                                        {skschb::cislozb, QString()},
                                        {skschb::skstr, row[skpzhb::skstr]},
                                        {skschb::zmena, true}}));
    }
}

void bookReturn(const Unit& unit, EditedDocument& document, Record source, Decimal quantity,
                const QString& location) {
    const QString key = source[skpzhb::cislopz];
    // The count is raised on a copy, so source keeps its old values for the two rows made from it.
    // With 2 already returned and 3 going back, the stored row gets 5.
    Record counted = source;
    document.replaceItem(counted.set(skpzhb::mnozopr, source[skpzhb::mnozopr] + quantity));

    // Wholly returned from the start, so that it is never offered for a return itself.
    Record back = newRow(document, source, quantity);
    // aradek ties the return row to its source and skstr is reversed. For 3 pieces at a unit price
    // of 100 this row carries -300 and the repeat request +300, so together they leave the order's
    // value as it was.
    back.set({{skpzhb::aradek, key},
              {skpzhb::mnozopr, quantity},
              {skpzhb::skstr, !source[skpzhb::skstr]},
              {skpzhb::cena, -quantity * source[skpzhb::djcena]},
              {skpzhb::dcena, -quantity * source[skpzhb::djcena]}});
    // Only what goes back may go elsewhere; the repeat request asks where the item was issued from.
    if (!location.isEmpty())
        back.set(skpzhb::lokace, location);
    // This must follow the change of location, because the free stock is looked up at the row's
    // own location.
    setLevels(unit, back, quantity);
    document.addItem(back);

    Record again = newRow(document, source, quantity);
    // The repeat request starts with nothing returned and no link to the source, so once delivered
    // it can itself be returned.
    again.set({{skpzhb::aradek, QString()},
               {skpzhb::mnozopr, Decimal(0)},
               {skpzhb::cena, quantity * source[skpzhb::djcena]},
               {skpzhb::dcena, quantity * source[skpzhb::djcena]}});
    setLevels(unit, again, quantity);
    document.addItem(again);

    if (source[skpzhb::hlav]) {
        copyParts(document, key, back);
        copyParts(document, key, again);
    }
}

/// The source item of a return as it is stored now; nothing when it is gone or cancelled.
std::optional<Record> storedSource(const EditedDocument& document, const QString& key) {
    // This reads the stored rows and not the working copies, which may be out of date by now.
    Cursor stored = document.storedItems();
    if (!stored.seek(key) || stored[skpzhb::zruseno])
        return std::nullopt;
    return stored.record();
}

/// The returnable items as the return window offers them, each marked with all that may go back.
std::optional<std::vector<ReturnedItem>> chooseReturns(const Unit& unit, const DocumentNumber& doklad,
                                                       const std::vector<ReturnedItem>& returnable) {
    // The window gets an edited document of its own, so the rows can be rewritten for display
    // without touching the one that VRACENI will save.
    EditedDocument offer(unit);
    nactidata(offer, doklad);
    offer.keepsTotals = false;
    offer.loadCopies();
    std::set<QString> keys;
    for (const ReturnedItem& item : returnable) {
        if (!offer.seekItem(item.item))
            continue;
        keys.insert(item.item);
        Record row = offer.items().record();
        // The row is shown as the return it would become: directions reversed and the open
        // quantity in place of the ordered one. An item with 8 delivered and 3 returned is offered
        // with 5.
        offer.items().update(row.set({{skpzhb::skstr, !row[skpzhb::skstr]},
                                      {skpzhb::ucstr, !row[skpzhb::ucstr]},
                                      {skpzhb::mnoz, item.quantity},
                                      {skpzhb::mnpovo, item.quantity},
                                      {skpzhb::mnobje, Decimal(0)},
                                      {skpzhb::mnreze, Decimal(0)},
                                      {skpzhb::mnblok, Decimal(0)},
                                      {skpzhb::cillok, row[skpzhb::lokace]},
                                      {skpzhb::dodano, Decimal(0)},
                                      {skpzhb::mnozopr, Decimal(0)},
                                      {skpzhb::zmena, false},
                                      {skpzhb::pocopra, -9}}));
    }
    // Rows that cannot be returned are still in the copy, unaltered, so the test hides them from
    // the window.
    offer.items().setTest([keys](const Record& row) { return keys.contains(row[skpzhb::cislopz]); });
    return vratvykomp::choose(unit, offer.items());
}

} // namespace

void VRATKOMP(const Unit& unit, EditedDocument& document, const std::vector<ReturnedItem>& returns) {
    // The first return decides which notice is shown for the whole call; an empty list gets the
    // notice for components.
    const bool product = [&] {
        return !returns.empty() && document.seekItem(returns.front().item) && document.items()[skpzhb::hlav];
    }();
    Chyba("STAVY", product ? 22 : 36, {.notice = true});
    for (const ReturnedItem& item : returns) {
        if (item.quantity.isZero() || !document.seekItem(item.item))
            continue;
        // The copy may be as old as the return window: another user may have cancelled the item or returned
        // some of it meanwhile, and neither may be undone nor returned twice.
        const std::optional<Record> stored = storedSource(document, item.item);
        if (!stored)
            continue;
        // If 5 were chosen but the stored row now has 8 delivered and 6 returned, only 2 go back.
        // With nothing left the item is passed over.
        const Decimal quantity =
            std::min(item.quantity, (*stored)[skpzhb::dodano] - (*stored)[skpzhb::mnozopr]);
        if (quantity <= Decimal(0))
            continue;
        // seekItem() has left the cursor on this item. Taking over the stored values makes the
        // returned quantity build on the current count and not on that of the older copy.
        Record source = document.items().record();
        bookReturn(unit, document, source.copyFrom(*stored), quantity, item.location);
    }
    // The variable lives until the function ends, so it covers both the save and the closing
    // message.
    const Scope lent{{"doklad", Value(document.number())}};
    document.saveItems();
    Chyba("SYSTEM", 106);
}

void VRACENI(const Unit& unit, int type, const DocumentNumber& doklad) {
    Cursor headers = openHeaders(unit);
    if (!headers.seek(doklad))
        return;
    const bool product = type == 4;
    Cursor states = openStates(unit);
    // The document's state must exist among the unit's states; a state that is not found refuses
    // the return just as one without the needed flags does.
    const bool allowed = states.seek(headers[sypohb::stav]) &&
                         (product ? states[st::povyd] && states[st::poprij] : bool(states[st::prubvyd]));
    if (!allowed) {
        Chyba("STAVY", product ? 20 : 21);
        return;
    }
    EditedDocument document(unit);
    if (!nactidata(document, doklad))
        return;
    document.editace = true;
    document.keepsTotals = false;
    document.loadCopies();
    std::vector<ReturnedItem> returns;
    Cursor items = document.items().clone();
    for (bool more = items.top(); more; more = items.next()) {
        const Record& row = items.record();
        const Decimal open = row[skpzhb::dodano] - row[skpzhb::mnozopr];
        if (open.isZero())
            continue;
        const bool productReceipt = row[skpzhb::skstr] && row[skpzhb::hlav];
        // For a product only received rows flagged hlav qualify, and only while the free stock
        // covers the whole delivery: 10 delivered with 7 free is passed over. For components it is
        // the reverse: issued rows without hlav.
        if (product ? !productReceipt || row[skpzhb::dodano] > freeStock(unit, row)
                    : row[skpzhb::skstr] || row[skpzhb::hlav])
            continue;
        returns.push_back({row[skpzhb::cislopz], open, QString()});
    }
    // Leaving the window without a choice ends the function before anything is booked. The other
    // types return everything collected above.
    if (type == 2 || type == 3) {
        const std::optional<std::vector<ReturnedItem>> chosen = chooseReturns(unit, doklad, returns);
        if (!chosen)
            return;
        returns = *chosen;
    }
    VRATKOMP(unit, document, returns);
}

} // namespace tavelorn
