/*
 * Finds, checks and writes single states of a document. TESTSTAV puts the shared cursor on a state
 * and passes the row to ZAPISSTAV, which goes through the stock check of KONTRSTAV, the right and
 * the action before it touches the history. The steps share one StateRun, whose pending
 * transaction is committed before a notice or an action and is otherwise left open for the caller
 * to commit. INITSTAV makes a run of its own and commits it itself. Refusals travel back as
 * negative codes, which ZAPERR turns into log texts for the terminal readers.
 */
#include "workflow/states/state_writing.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "platform/values/text.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

/// A refusal's notice. What was written before it is committed first, since nothing waits inside a
/// transaction.
int refuse(StateRun& run, int message, int code, const QString& state = {}) {
    run.pending.commit();
    const Scope lent{{"instav", state}};
    Chyba("STAVY", message, {.notice = true});
    return code;
}

/// The items of a production order: its requests, of which the components are neither received nor the head.
struct OrderItems {
    std::vector<Record> components, products;

    OrderItems(const Unit& unit, const DocumentNumber& document) {
        for (const Record& item : unit.open(skpzhb::table, "CISLOPZ").startingWith(document)) {
            // The head is tested first, so a head row counts as a product whatever its skstr; a
            // row with skstr alone goes into neither list.
            if (item[skpzhb::hlav])
                products.push_back(item);
            else if (!item[skpzhb::skstr])
                components.push_back(item);
        }
    }

    bool anyComponent(const std::function<bool(const Record&)>& test) const {
        return std::ranges::any_of(components, test);
    }
    /// A product row that is neither delivered nor released.
    bool productUntouched() const {
        // An order without products gives false, so KONTRSTAV refuses it where an untouched
        // product is required.
        return std::ranges::any_of(products, [](const Record& item) {
            return item[skpzhb::dodano].isZero() && item[skpzhb::mnpovo].isZero();
        });
    }
};

bool fullyDelivered(const Record& item) {
    return item[skpzhb::dodano] == item[skpzhb::mnoz];
}

bool released(const Record& item) {
    return !item[skpzhb::mnpovo].isZero();
}

/// The newest row of the document's history, where one exists.
std::optional<Cursor> newestRow(const Unit& unit, const DocumentNumber& document) {
    Cursor history = openHistory(unit);
    if (!history.seek(document))
        return std::nullopt;
    // The cursor stays on the row found, so ZAPISSTAV can compare its state and then update it in
    // place.
    return history;
}

/// The log of refused changes from the terminal readers, MUXERR and the production unit's number, which the
/// driver of the readers reads; made when first needed.
Cursor readerLog(Database& firm) {
    // For production unit 3 the table is MUXERR03. The number is that of the session's current
    // unit of VY, not of the unit whose document is changed.
    const QString name = "MUXERR" + zeroPadded(session().currentUnit("VY").toInt(), 2);
    if (!firm.has(name)) {
        TableDefinition log{.name = name};
        for (const auto& [field, type] : {std::pair{"IDENT", "N 8,0"},
                                          {"ZADAVAL", "C 15"},
                                          {"SNIMAC", "N 2,0"},
                                          {"DATUM", "D"},
                                          {"ERRTYP", "C 30"}})
            log.fields.push_back(FieldDefinition::parse(field, type));
        firm.create(log);
    }
    return firm.open(name);
}

} // namespace

int TESTSTAV(StateRun& run, const Value& state, bool write) {
    Cursor& states = run.states;
    if (state.is(ValueType::Number)) {
        // Reader 7 is sought as ",07", so cislosn needs a comma before each number, the first
        // included: ",07,12" matches 7, "07,12" does not.
        const QString mark = "," + zeroPadded(state.as<int>(), 2);
        if (!states.locate(
                [&](const Record& row) { return row[st::ifsnimac] && row[st::cislosn].contains(mark); }))
            return refuse(run, 13, readerUnknown);
    } else if (!states.seek(state.text())) {
        // A second cursor is used because the run's own must stay in the order STAV to be sought
        // by code. The first state is the one numbered 1, and the run's cursor is then put on it.
        Cursor first = openStates(run.unit, "PORADI");
        if (!first.seek(1) || !states.seek(first[st::stav]))
            return refuse(run, 12, stateMissing);
    }
    // Without write the call is a lookup: its result is the row on which run.states now stands.
    if (!write)
        return stateWritten;
    const Record row = states.record();
    // A state with prubezne set is written as unfinished, so its history row stays open and
    // konecst becomes false.
    const int code =
        ZAPISSTAV(run, run.change.pohbdata[sypohb::doklad], !row[st::prubezne], stateToWrite(row), row);
    // Whichever road leads here, into the last state of the sequence finishes the document and into any
    // other state leaves it open.
    if (code > 0)
        run.change.pohbdata.set({{sypohb::stav, row[st::stav]},
                                 {sypohb::konecst, !row[st::prubezne]},
                                 {sypohb::ukonceno, row[st::poradi] == run.change.plporadi}});
    return code;
}

// Message n goes with code -(20 + n), so message 3 returns -23. A state with none of the four
// flags is refused with -26.
int KONTRSTAV(StateRun& run, const DocumentNumber& document, const Record& state) {
    const auto fail = [&](int message, int code) { return refuse(run, message, code, state[st::stav]); };
    const OrderItems items(run.unit, document);
    const bool before = state[st::predvyd], during = state[st::prubvyd], after = state[st::povyd];
    const bool received = state[st::poprij];
    if (before && !during) {
        // A delivered component counts as touched only if mnoz and mnozopr differ: with 5
        // delivered of 10, a mnozopr of 10 passes and one of 4 refuses. A released component
        // always refuses.
        const bool touched = items.anyComponent([](const Record& item) {
            return released(item) ||
                   (!item[skpzhb::dodano].isZero() && !(item[skpzhb::mnoz] - item[skpzhb::mnozopr]).isZero());
        });
        return touched ? fail(1, -21) : stateWritten;
    }
    // A state both before and during production sets no condition on the items.
    if (before)
        return stateWritten;
    // The first flag that the state has decides: a state during the issue is not held to its end as well.
    if (during || after) {
        // One component released or partly delivered is enough. An order without components fails
        // here, but passes the next test, which asks for all of them to be delivered.
        if (during && !items.anyComponent([](const Record& item) {
                return released(item) || !item[skpzhb::dodano].isZero();
            }))
            return fail(2, -22);
        if (!during && !std::ranges::all_of(items.components, fullyDelivered))
            return fail(3, -23);
        // Unless the state also covers the receipt, at least one product must still be neither
        // delivered nor released.
        if (!received && !items.productUntouched())
            return fail(4, -24);
        return stateWritten;
    }
    if (received)
        return std::ranges::all_of(items.products, fullyDelivered) ? stateWritten : fail(5, -25);
    return fail(6, -26);
}

// The checks that only read come before the action, so a missing right or a failed stock check
// stops the step before the action has run.
int ZAPISSTAV(StateRun& run, DocumentNumber document, bool finished, const StateToWrite& state,
              const Record& stock) {
    // Sequence 0 skips the stock check, and so does a unit whose typm is "S".
    if (state.sequence != 0 && run.unit.moduleRow()[symods::typm] != "S") {
        if (const int code = KONTRSTAV(run, document, stock); code < 0)
            return code;
    }
    if (!state.right.isEmpty() && !Ispris(state.right, placeOf(run.unit)))
        return refuse(run, 10, rightMissing, state.code);
    Date datumstavu;
    if (!state.action.isEmpty()) {
        // States written earlier in the same change are stored from here on, and a refusal by the
        // action does not undo them.
        run.pending.commit();
        StateActionCall call{.document = document,
                             .finished = finished,
                             .instav = state.code,
                             .change = run.inChange ? &run.change : nullptr};
        // 9999 asks for the row to be written with the rules' service flag declared as 0, which is how the
        // rules run anyway.
        switch (outcomeOf(stateActions().run(state.action, call))) {
        case ActionOutcome::Refuse: return refuse(run, 11, actionRefused, state.code);
        // Skipping counts as success although no row is written, so TESTSTAV still moves the held
        // document to the state.
        case ActionOutcome::Skip: return stateWritten;
        // The row goes to the document that the run holds after the action, which may differ from
        // the one passed in.
        case ActionOutcome::WriteHeldDocument: document = run.change.pohbdata[sypohb::doklad]; break;
        case ActionOutcome::Write:
        case ActionOutcome::WriteServiceState: break;
        }
        datumstavu = call.datumstavu;
    }
    // Does nothing if a transaction is already open, so several states in a row share one. The
    // caller has to commit it.
    run.pending.begin();
    // A date set by the action wins over the session's date.
    const Date day = datumstavu.isEmpty() ? session().gdatum : datumstavu;
    const QString group = run.bulk ? run.bulk->id : QString();
    const QString performer = run.performer.left(15);
    // Writing the same state twice in a row makes one row, not two: the second write sets the end
    // date and the finished mark, whatever `finished` says, and keeps the start date.
    if (std::optional<Cursor> newest = newestRow(run.unit, document);
        newest && (*newest)[systhb::stav] == state.code) {
        newest->update({{systhb::kdatum, day},
                        {systhb::ukonceno, true},
                        {systhb::zadaval, performer},
                        {systhb::skupid, group}});
    } else {
        openHistory(run.unit).insert({{systhb::doklad, document},
                                      {systhb::stav, state.code},
                                      {systhb::nazevst, state.description},
                                      {systhb::sdatum, day},
                                      {systhb::kdatum, finished ? day : Date()},
                                      {systhb::ukonceno, finished},
                                      {systhb::zadaval, performer},
                                      {systhb::skupid, group}});
    }
    return stateWritten;
}

void INITSTAV(const Unit& unit, const Record& header) {
    if (!hasStates(unit))
        return;
    StateRun run(unit, session().gaktjmeno);
    run.inChange = false;
    if (!run.states.seek(header[sypohb::stav]))
        return;
    const Record state = run.states.record();
    StateToWrite written = stateToWrite(state);
    // The first state is written whatever right it names, but the sequence of 1 keeps the stock
    // check on even for a state whose own number is 0.
    written.right.clear();
    written.sequence = 1;
    ZAPISSTAV(run, header[sypohb::doklad], header[sypohb::konecst], written, state);
    // The run ends with this routine, and a transaction left open would be undone with it. After a
    // refusal nothing is pending and this does nothing.
    run.pending.commit();
}

void INITSTAV(const DocumentNumber& document) {
    const std::optional<Unit> unit = Unit::of(session().firm(), document);
    if (!unit || !hasStates(*unit))
        return;
    Cursor header = unit->open(sypohb::table, "DOKLAD");
    if (header.seek(document))
        INITSTAV(*unit, header.record());
}

void ZAPERR(const Unit& unit, const Value& newState, const QString& performer, const Value& ident, int code) {
    // Leaves before readerLog, so a change asked for by code does not create the table either.
    if (!newState.is(ValueType::Number))
        return;
    static const std::map<int, QString> reasons{
        {-1, "Výrobní příkaz neexistuje"},  {-4, "Výrobní příkaz uzamčen"}, {-10, "Neplatné oprávnění"},
        {-11, "Nekorektní výkonná funkce"}, {-12, "Stav nenalezen"},        {-13, "Nekorektní číslo snímače"},
    };
    // Codes without an entry, such as -21 to -26 of the stock check, share the general text below.
    const auto reason = reasons.find(code);
    Cursor log = readerLog(unit.firm());
    Record row = log.newRecord();
    row.setValue("IDENT", ident.number())
        .setValue("ZADAVAL", performer.left(15))
        .setValue("SNIMAC", newState.number())
        .setValue("DATUM", Clock::today())
        .setValue("ERRTYP", reason == reasons.end() ? QString("Neslpněny podmínky změny") : reason->second);
    log.insert(row);
}

} // namespace tavelorn
