/*
 * Raises the items of a document to the release level and saves them, holding back those whose
 * serial numbers do not add up. POVOLDOKLPOL locks the header, tests the state, raises the chosen
 * rows in working copies, checks the serial numbers and saves; the lock lasts until it returns.
 * POVOLDOKLADPRIULOZENI takes the same path from loading onwards, without a state test, and can
 * also deliver. The changed mark zmena links the steps: the serial check looks only at marked
 * rows, and clearing the mark keeps a row out of the save.
 */
#include "workflow/actions/production/release.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/checks/reservation_levels.h"
#include "documents/checks/serial_numbers.h"
#include "documents/framework/document_opening.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

RowTest chosen(const QString& itemCondition) {
    // "FOR !HLAV" and "!HLAV" give the same test. Blank text gives an empty test, which stands for
    // every row, so code that calls the result itself must check for that first.
    QString text = itemCondition.trimmed();
    if (text.left(4).toUpper() == "FOR ")
        text = text.mid(4).trimmed();
    if (text.isEmpty())
        return {};
    // The formula is built once and captured by value, so the test stays usable after this
    // function has returned.
    const Formula condition(text);
    return [condition](const Record& row) { return condition.holds(row); };
}

/// Only a condition that leaves the product out is a release of components.
bool ofProduct(const QString& itemCondition) {
    // The text alone decides: "HLAV" or an empty condition counts as a product release, while TYP
    // == "SK" .AND. !HLAV counts as one of components.
    return !itemCondition.toUpper().contains("!HLAV");
}

bool stateAllows(const Unit& unit, const Record& header, bool product,
                 const std::optional<ReleaseState>& state) {
    Cursor states = openStates(unit);
    if (state) {
        // An empty code means the document's own state; a given code lets the release be tested
        // against a state that the header does not carry yet.
        const QString code = state->code.isEmpty() ? QString(header[sypohb::stav]) : state->code;
        return states.seek(code) && Formula(state->condition).holds(states.record());
    }
    if (!states.seek(header[sypohb::stav]))
        return false;
    // Without a state from the caller, a product needs both flags and components need prubvyd.
    return product ? states[st::povyd] && states[st::poprij] : bool(states[st::prubvyd]);
}

/// Whether the open quantity of a released stock item has its serial numbers: those not yet delivered must
/// add up to what is still to deliver, unless nothing is.
bool serialsMatch(const Unit& unit, const Record& item, const Cursor& serials) {
    if (!item[skpzhb::zmena] || item[skpzhb::typ] != "SK" || item[skpzhb::mnoz] == item[skpzhb::dodano])
        return true;
    Cursor cards = unit.open(skcisl::table, "kod");
    Cursor locations = unit.open(skjelo::table, "lokace");
    // Without a card or a location it cannot be told whether serial numbers are needed, so the
    // item is let through.
    if (!cards.seek(item[skpzhb::kod]) || !locations.seek(item[skpzhb::lokace]))
        return true;
    if (!NEEDSC(unit, item[skpzhb::skstr], item[skpzhb::lokace], unit.module(), cards.record()))
        return true;
    Decimal recorded;
    Cursor rows = serials.clone();
    for (bool more = rows.top(); more; more = rows.next())
        if (rows[skschb::cislopz] == item[skpzhb::cislopz] && !rows[skschb::zruseno] &&
            rows[skschb::cislozb].trimmed().isEmpty())
            recorded += rows[skschb::mnoz];
    // With mnoz 5 and dodano 2, the serial rows without a cislozb must add up to 3; cancelled rows
    // and those of other items are left out.
    return recorded == item[skpzhb::mnoz] - item[skpzhb::dodano];
}

/// Takes the items whose serial numbers fall short out of the write-back; false when there was one. A firm
/// that keeps its serial numbers with the stock layers is not asked, unless `always`.
bool keepBackUnnumbered(const Unit& unit, EditedDocument& document, bool always = false) {
    Cursor* serials = document.serialNumbers();
    if (!serials || (!always && unit.firm().comment().contains("SCROHB")))
        return true;
    bool all = true;
    Cursor& items = document.items();
    for (bool more = items.top(); more; more = items.next()) {
        if (serialsMatch(unit, items.record(), *serials))
            continue;
        // The walk goes on after a shortfall, so each short item is held back while the complete
        // ones are still saved.
        items.update({{skpzhb::zmena, false}});
        all = false;
    }
    return all;
}

/// Whether the user may deliver the item from or into its location.
bool mayDeliver(const Unit& unit, const Record& item) {
    RightPlace place = placeOf(unit, "SK");
    // The right depends on the item: its location narrows the place, and its direction chooses
    // between DLPRIJ for a receipt and DLVYD for an issue.
    place.location = item[skpzhb::lokace];
    return Ispris(item[skpzhb::skstr] ? "DLPRIJ" : "DLVYD", place);
}

} // namespace

bool POVOLDOKLPOL(const Unit& unit, const DocumentNumber& doklad, const QString& itemCondition,
                  const std::optional<ReleaseState>& state) {
    return POVOLDOKLPOL(unit, doklad, ReleaseChoice{chosen(itemCondition), ofProduct(itemCondition)}, state);
}

bool POVOLDOKLPOL(const Unit& unit, const DocumentNumber& doklad, const ReleaseChoice& choice,
                  const std::optional<ReleaseState>& state) {
    Cursor headers = openHeaders(unit);
    if (!headers.seek(doklad))
        return false;
    const bool product = choice.product;
    if (!ZamkniD(headers))
        return false;
    // This releases the lock on every return below, early ones included. It is set up only after
    // the lock was obtained, so a failed attempt releases nothing.
    struct Unlock {
        Cursor& headers;
        ~Unlock() { OdemkniD(headers); }
    } unlock{headers};
    // The refusal is explained only when the caller gave no state; with one, the function returns
    // false without a message.
    if (!stateAllows(unit, headers.record(), product, state)) {
        if (!state)
            Chyba("STAVY", product ? 20 : 21);
        return false;
    }
    Chyba("STAVY", product ? 19 : 17, {.notice = true});
    EditedDocument document(unit);
    if (!nactidata(document, doklad))
        return false;
    document.editace = true;
    document.keepsTotals = false;
    document.loadCopies();
    // This must run before the serial check, which passes over rows that are not marked as
    // changed.
    const int raised = ZMENVSREZE(unit, document.items(),
                                  {.level = Level::Povo,
                                   .raise = true,
                                   .rows = choice.items,
                                   .confirmed = session().gdatum,
                                   .serials = document.serialNumbers()});
    const bool numbered = keepBackUnnumbered(unit, document);
    {
        // The block limits the lent variable to the save.
        const Scope lent{{"doklad", Value(doklad)}};
        document.saveItems();
    }
    if (!numbered)
        Chyba("POLOZKY", 73);
    if (!state)
        Chyba("SYSTEM", 106);
    // False does not mean that nothing was stored: the save has already run, and the complete
    // items are in it. Results 1 and 2 of the raise also count as failure.
    return numbered && raised != 1 && raised != 2;
}

bool releaseItems(const Unit& unit, const DocumentNumber& doklad, const QString& itemCondition,
                  const QString& stateCondition) {
    // A blank condition must pass no state at all, so that the default flags are tested and the
    // user gets the messages.
    if (stateCondition.trimmed().isEmpty())
        return POVOLDOKLPOL(unit, doklad, itemCondition);
    return POVOLDOKLPOL(unit, doklad, itemCondition, ReleaseState{QString(), stateCondition});
}

bool POVOLDOKLADPRIULOZENI(const DocumentNumber& doklad, const QString& itemCondition, bool deliver) {
    const Unit unit(session().firm(), doklad.module(), doklad.unit());
    EditedDocument document(unit);
    if (!nactidata(document, doklad))
        return false;
    document.editace = true;
    document.keepsTotals = false;
    document.loadCopies();
    RowTest rows = chosen(itemCondition);
    // The item condition is moved into the new test, which adds the user's delivery right. When
    // the condition is empty, the right alone decides.
    if (deliver)
        rows = [unit, condition = std::move(rows)](const Record& item) {
            return (!condition || condition(item)) && mayDeliver(unit, item);
        };
    const int raised = ZMENVSREZE(unit, document.items(),
                                  {.level = Level::Povo,
                                   .raise = true,
                                   .rows = rows,
                                   .confirmed = session().gdatum,
                                   .serials = document.serialNumbers()});
    // Here the serial numbers are checked even for a firm that POVOLDOKLPOL would exempt.
    const bool numbered = keepBackUnnumbered(unit, document, true);
    {
        const Scope lent{{"doklad", Value(doklad)}};
        // The same flag that limited the rows by right also asks the save to deliver them.
        document.saveItems({.Prestododej = deliver});
    }
    if (!numbered)
        Chyba("POLOZKY", 73);
    return numbered && raised != 1 && raised != 2;
}

} // namespace tavelorn
