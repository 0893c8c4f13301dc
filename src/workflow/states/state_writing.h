#pragma once

#include "workflow/states/state_run.h"

namespace tavelorn {

// The steps that every state change is made of: finding a state, testing the stock character of a state
// against a production order's items, and writing one state into the history.

enum StateCode {
    stateWritten = 1,
    documentMissing = -1, ///< also a state that was not found
    documentLocked = -4,
    rightMissing = -10,
    actionRefused = -11,
    stateMissing = -12,
    readerUnknown = -13,
};

/// TESTSTAV: puts the run's state table on the state, a code or a reader's number. A code that the table
/// lacks, or an empty one, stands for the first state of the sequence. With `write`, writes it for the run's
/// document, which then holds it as its state and is finished when it is the last of the sequence. 1 or a
/// negative code, whose notice has been shown.
int TESTSTAV(StateRun& run, const Value& state, bool write);

/// KONTRSTAV: whether the items of a production order meet the stock character of `state`; 1 or -21 … -26
/// with its notice shown.
int KONTRSTAV(StateRun& run, const DocumentNumber& document, const Record& state);

/// ZAPISSTAV: writes `state` into the history of `document`, or finishes its newest row when that is of the
/// same state, after the stock check against `stock` (the state on which the state table stands), the state's
/// right and its action. 1 or a negative code, whose notice has been shown.
int ZAPISSTAV(StateRun& run, DocumentNumber document, bool finished, const StateToWrite& state,
              const Record& stock);

/// INITSTAV: writes the state that a new document's header names, as its first history row; a state that the
/// unit's table lacks writes nothing. The document chooses its first state itself (enterFirstState in the
/// document framework).
void INITSTAV(const Unit& unit, const Record& header);
/// INITSTAV for a stored document, by its number; nothing for a missing document or a unit without states.
void INITSTAV(const DocumentNumber& document);

/// ZAPERR: logs a refusal of a change that a terminal reader asked for; a change asked for by a state's code
/// is not logged.
void ZAPERR(const Unit& unit, const Value& newState, const QString& performer, const Value& ident, int code);

} // namespace tavelorn
