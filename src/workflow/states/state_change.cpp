/*
 * Takes a document from its current state to a chosen one, writing the states that lie between
 * where the settings ask for it. `changeState` looks up both states, locks the header and lets
 * `StateChange::DOSTAVY` decide which way to go; `AKTHLDOKL` then stores the finished flag and
 * frees the lock. The decisions work on `run.change`, which holds copies of the header and of both
 * states, so each step sees what earlier steps set there. Throughout, a negative code means a
 * refused write, a positive one a written state and 0 that nothing was written.
 */
#include "workflow/states/state_change.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "workflow/states/state_tables.h"
#include "workflow/states/state_writing.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

// The step along the sequence: 30 to 10 gives -1, 10 to 30 gives 1 and equal numbers give 0. A
// target of 0 lies outside the sequence, so 30 to 0 counts as forward.
int direction(int from, int to) {
    if (from > to)
        return to != 0 ? -1 : 1;
    return from == to ? 0 : 1;
}

/// One change of one document, in the order of its decision.
class StateChange {
public:
    StateChange(StateRun& run, const DocumentNumber& document) : run_(run), document_(document) {}

    int DOSTAVY();

private:
    // This is the copy in memory; setting a field here does not touch the table.
    Record& header() { return run_.change.pohbdata; }
    const Record& current() const { return run_.change.pstav; }
    const Record& chosen() const { return run_.change.nstav; }
    // Open means that the state is one that runs and its end has not been written yet.
    bool currentOpen() { return current()[st::prubezne] && !header()[sypohb::konecst]; }
    bool lastReached() const { return current()[st::poradi] == run_.change.plporadi; }

    std::optional<int> finishCurrent();
    void keepChosen();
    std::optional<QString> routeNext();
    int routeGoverns(const QString& next);
    int sameState();
    int outsideSequence();
    int inSequence();
    int resumptionPoint();
    int followUp(bool fromSequence);
    std::optional<int> askQuestion(const std::function<int()>& no);
    int HLEDEJSTAV(int step, bool write, bool copy);
    int MENSTAVY(int from, int to);
    int writeWalked(const Record& state, bool finished);

    StateRun& run_;
    DocumentNumber document_;
};

/// Finishes the running current state; nothing when it is not running or finished already. The stock check of
/// this write tests the chosen state, on which the state table stands.
std::optional<int> StateChange::finishCurrent() {
    if (!currentOpen())
        return std::nullopt;
    const int code = ZAPISSTAV(run_, document_, true, stateToWrite(current()), chosen());
    // Marking the copy makes `currentOpen` false, so a second call does not write the end again.
    // After a refusal the state stays open.
    if (code > 0)
        header().set(sypohb::konecst, true);
    return code;
}

/// What the document holds when nothing was written: the chosen state, finished unless it runs.
void StateChange::keepChosen() {
    header().set({{sypohb::stav, chosen()[st::stav]},
                  {sypohb::konecst, !chosen()[st::prubezne]},
                  {sypohb::ukonceno, lastReached()}});
}

// The ticked state that comes right after the current one on the document's route. With A and C
// ticked and B not, A is followed by C. Nothing when there is no route table, or the current state
// is not ticked on the route or is its last.
std::optional<QString> StateChange::routeNext() {
    std::optional<Cursor> routes = openRoutes(run_.unit);
    if (!routes)
        return std::nullopt;
    bool passed = false;
    for (const Record& row : routes->startingWith(document_)) {
        if (!row[state_route::pruchod])
            continue;
        if (passed)
            return row[state_route::stav];
        passed = row[state_route::stav] == current()[st::stav];
    }
    return std::nullopt;
}

// Nothing means that no question applies and the caller goes on by itself. Otherwise the result is
// the code of the step taken: the state's `dalsistav` on yes, whatever `no` does on any other
// answer.
std::optional<int> StateChange::askQuestion(const std::function<int()>& no) {
    // The test for the field comes first, because a unit's state table may lack `pskok`.
    const bool asks = run_.states.has(st::pskok) && current()[st::pskok] != 0 &&
                      !current()[st::ptext].startsWith(":K:") && current()[st::typzmen] == 3;
    if (!asks)
        return std::nullopt;
    // Pending writes are committed first, so they do not stay open while the user thinks.
    run_.pending.commit();
    const QString text = Formula(current()[st::ptext]).evaluate().text();
    const Answer answer = prompter().ask({.text = text,
                                          .title = "Dotaz",
                                          .icon = MessageIcon::Question,
                                          .buttons = {Answer::Yes, Answer::No}});
    return answer == Answer::Yes ? TESTSTAV(run_, Value(current()[st::dalsistav]), true) : no();
}

// On a route the next state is the route's, not the chosen one; choosing another state only tells
// that the document should move on after its current state is finished.
int StateChange::routeGoverns(const QString& next) {
    const auto writeNext = [&] { return TESTSTAV(run_, Value(next), true); };
    if (!currentOpen()) {
        keepChosen();
        return 0;
    }
    // There is a value here, since the state was just found open.
    const int finished = *finishCurrent();
    if (finished < 0)
        return finished;
    header().set(sypohb::ukonceno, lastReached());
    if (header()[sypohb::ukonceno])
        return finished;
    if (chosen()[st::stav] != current()[st::stav])
        return writeNext();
    if (const std::optional<int> asked = askQuestion(writeNext))
        return *asked;
    // A state of change type 1 moves on without being asked; any other stops once finished.
    return current()[st::typzmen] == 1 ? writeNext() : finished;
}

// Choosing the state that the document already has means finishing it, after which its change type
// decides whether the next one starts at once.
int StateChange::sameState() {
    if (!currentOpen()) {
        keepChosen();
        return 0;
    }
    const int finished = *finishCurrent();
    if (finished < 0)
        return finished;
    header().set(sypohb::ukonceno, lastReached());
    if (header()[sypohb::ukonceno])
        return finished;
    // Outside the sequence, type 2 returns to the last sequence state of the history, type 3 goes
    // to `dalsistav` and the others go to the state after the last sequence one.
    if (current()[st::poradi] == 0) {
        switch (current()[st::typzmen]) {
        case 2: return HLEDEJSTAV(0, true, true);
        case 3: return TESTSTAV(run_, Value(current()[st::dalsistav]), true);
        default: return HLEDEJSTAV(1, true, true);
        }
    }
    const auto next = [&] { return HLEDEJSTAV(1, true, true); };
    if (const std::optional<int> asked = askQuestion(next))
        return *asked;
    return current()[st::typzmen] == 1 ? next() : finished;
}

int StateChange::outsideSequence() {
    finishCurrent();
    const Record state = chosen();
    StateToWrite written = stateToWrite(state);
    written.sequence = 0; // a state outside the sequence has no stock character to check
    const int code = ZAPISSTAV(run_, document_, !state[st::prubezne], written, state);
    if (code > 0)
        header().set({{sypohb::stav, state[st::stav]},
                      {sypohb::konecst, !state[st::prubezne]},
                      {sypohb::ukonceno, chosen()[st::poradi] == run_.change.plporadi}});
    return code;
}

// From a state inside the sequence the walk starts there; from one outside it, the starting point
// has to be found in the history first.
int StateChange::inSequence() {
    const int target = chosen()[st::poradi];
    if (current()[st::poradi] != 0) {
        if (const std::optional<int> finished = finishCurrent(); finished && *finished < 0)
            return *finished;
        return MENSTAVY(current()[st::poradi], target);
    }
    const int from = resumptionPoint();
    // `changeState` worked out the step from sequence number 0, which always gives forward for a
    // target in the sequence. With the real start it may turn: from 30 to 10 it becomes -1.
    run_.change.krokstavu = direction(from, target);
    if (from > 0)
        return MENSTAVY(from, target);
    return ZAPISSTAV(run_, document_, true, stateToWrite(chosen()), chosen());
}

/// The sequence number from which a document that stands outside the sequence walks on, or the negative code
/// of a refused write.
int StateChange::resumptionPoint() {
    // An outside state that is already finished needs no write; the walk goes on from the last
    // sequence state in the history.
    if (!currentOpen())
        return HLEDEJSTAV(0, false, false);
    if (const int finished = *finishCurrent(); finished < 0)
        return finished;
    // Turns a write code into a starting point: a refusal passes through, a written state gives
    // its sequence number, and 0 stays 0.
    const auto writtenAt = [](int code, int sequence) { return code < 0 ? code : code > 0 ? sequence : 0; };
    switch (current()[st::typzmen]) {
    case 2: {
        // HLEDEJSTAV returns a sequence number when it does not write and a code when it does,
        // hence the two calls.
        const int sequence = HLEDEJSTAV(0, false, false);
        return writtenAt(HLEDEJSTAV(0, true, false), sequence);
    }
    case 3: {
        const int code = TESTSTAV(run_, Value(current()[st::dalsistav]), true);
        // TESTSTAV leaves `run_.states` on the state it tested, so the number read here is that of
        // `dalsistav`.
        return writtenAt(code, run_.states[st::poradi]);
    }
    default:
        if (header()[sypohb::ukonceno])
            return 0;
        const int sequence = HLEDEJSTAV(1, false, false);
        return writtenAt(HLEDEJSTAV(1, true, false), sequence);
    }
}

// Finds the last sequence state of the document, or with step 1 the one after it. Gives 0 when
// there is none, its sequence number when `write` is false, and otherwise the code of the write.
// `copy` also puts the state into the header copy; `resumptionPoint` leaves that out, since it
// only needs a place to walk from.
int StateChange::HLEDEJSTAV(int step, bool write, bool copy) {
    std::optional<Record> state = lastSequenceState(run_.unit, document_);
    if (state && step == 1)
        state = nextSequenceState(run_.unit, (*state)[st::poradi]);
    if (!state)
        return 0;
    if (!write)
        return (*state)[st::poradi];
    const int code = ZAPISSTAV(run_, document_, !(*state)[st::prubezne], stateToWrite(*state), *state);
    // A document that steps into the last state of the sequence is finished, whichever road took it there.
    if (code > 0 && copy)
        header().set({{sypohb::stav, (*state)[st::stav]},
                      {sypohb::konecst, !(*state)[st::prubezne]},
                      {sypohb::ukonceno, (*state)[st::poradi] == run_.change.plporadi}});
    return code;
}

int StateChange::writeWalked(const Record& state, bool finished) {
    const int code = ZAPISSTAV(run_, document_, finished, stateToWrite(state), state);
    if (code > 0)
        header().set({{sypohb::stav, state[st::stav]},
                      {sypohb::konecst, finished},
                      {sypohb::ukonceno, state[st::poradi] == run_.change.plporadi}});
    return code;
}

// Walks from the number after `from` up to `to`. From 2 to 5 it writes 3 and 4 as finished and
// then 5, which stays open if it is a running state. With step 0 the target is found at once and
// written alone.
int StateChange::MENSTAVY(int from, int to) {
    const int step = run_.change.krokstavu;
    Cursor states = openStates(run_.unit, "PORADI");
    if (!states.seek(from + step))
        return stateWritten;
    // This setting skips the states between and goes straight to the target.
    if (Ispris("PRESKOCST", placeOf(run_.unit))) {
        if (!states.seek(to))
            return stateWritten;
    } else {
        while (states[st::poradi] != to) {
            // A refusal ends the walk where it stands; the states already walked remain in the
            // header copy.
            if (const int code = writeWalked(states.record(), true); code < 0)
                return code;
            if (!states.seek(states[st::poradi] + step))
                return stateWritten;
        }
    }
    const Record target = states.record();
    const int code = writeWalked(target, !target[st::prubezne]);
    if (code > 0 && chosen()[st::poradi] == run_.change.plporadi)
        header().set(sypohb::ukonceno, true);
    return code;
}

// The order of the tests matters: a route overrides the chosen state, and choosing the current
// state means finishing it whether or not it belongs to the sequence.
int StateChange::DOSTAVY() {
    if (const std::optional<QString> next = routeNext())
        return routeGoverns(*next);
    if (chosen()[st::stav] == current()[st::stav])
        return sameState();
    return chosen()[st::poradi] == 0 ? outsideSequence() : inSequence();
}

// The states are opened by sequence number, so the bottom row has the highest; 0 when the unit has
// no states.
int highestSequence(const Unit& unit) {
    Cursor states = openStates(unit, "PORADI");
    return states.bottom() ? states[st::poradi] : 0;
}

/// The document's finished flag, and its edit lock freed.
void AKTHLDOKL(StateRun& run, Cursor& header, const DocumentNumber& document) {
    run.pending.begin();
    if (header.seek(document))
        header.update(
            {{sypohb::ukonceno, run.change.pohbdata[sypohb::ukonceno]}, {sypohb::ajmeno, QString()}});
    run.pending.commit();
}

// Shows the message and hands the code back, so callers can refuse and return in one statement.
int refused(const DocumentNumber& document, int code) {
    const Scope lent{{"_doklad", document.text()}};
    Chyba("STAVY", 9);
    return code;
}

} // namespace

// Takes the first history row, in the order of the table, whose state is still defined and has a
// sequence number; states outside the sequence are passed over.
std::optional<Record> lastSequenceState(const Unit& unit, const DocumentNumber& document) {
    Cursor states = openStates(unit);
    for (const Record& row : openHistory(unit).startingWith(document)) {
        if (states.seek(row[systhb::stav]) && states[st::poradi] != 0)
            return states.record();
    }
    return std::nullopt;
}

// Looks for the first greater number rather than the number plus one, so gaps do no harm: after 10
// comes 20 if nothing lies between.
std::optional<Record> nextSequenceState(const Unit& unit, int sequence) {
    Cursor states = openStates(unit, "PORADI");
    for (const Record& row : states.all()) {
        if (row[st::poradi] > sequence)
            return row;
    }
    return std::nullopt;
}

int changeState(const Unit& unit, const DocumentNumber& document, const Value& newState, QString performer,
                const BulkRun* bulk) {
    StateRun run(unit, std::move(performer), bulk);
    run.change.plporadi = highestSequence(unit);
    Cursor header = unit.open(sypohb::table, "DOKLAD");
    if (!header.seek(document)) {
        Chyba("STAVY", 7, {.notice = newState.is(ValueType::Number)});
        return refused(document, documentMissing);
    }
    if (TESTSTAV(run, Value(header[sypohb::stav]), false) < 0)
        return refused(document, documentMissing);
    // Copied at once, because the next TESTSTAV moves `run.states` to the new state.
    run.change.pstav = run.states.record();
    if (TESTSTAV(run, newState, false) < 0)
        return refused(document, documentMissing);
    run.change.nstav = run.states.record();
    // The lock comes after all the other checks, so none of the returns above has a lock to free.
    if (!ZamkniD(header))
        return refused(document, documentLocked);
    run.change.pohbdata = header.record();
    run.change.krokstavu = direction(run.change.pstav[st::poradi], run.change.nstav[st::poradi]);
    int code = 0;
    try {
        code = StateChange(run, document).DOSTAVY();
    } catch (...) {
        // Unfinished writes are undone first, then the lock is freed in a transaction of its own;
        // without this an exception would leave the document locked.
        run.pending.rollBack();
        AKTHLDOKL(run, header, document);
        throw;
    }
    AKTHLDOKL(run, header, document);
    // A result of 0 is passed on without a message, as nothing was refused.
    return code < 0 ? refused(document, code) : code;
}

bool ZMENSTAV(const DocumentNumber& document, const Value& newState, const QString& performer) {
    // True only if a state was written; a change that had nothing to write gives false.
    return changeState(Unit::current(), document, newState, performer) > 0;
}

} // namespace tavelorn
