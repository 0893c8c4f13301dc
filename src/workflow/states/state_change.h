#pragma once

#include "workflow/states/state_run.h"

namespace tavelorn {

/// ZMENSTAV: moves a document of the unit to a new state, a code or a reader's number, writing every state
/// that the move passes, each with its right, stock check and action. Any refusal has told the user; the
/// answer is the code of the last write: positive when it succeeded, 0 when there was nothing to write.
int changeState(const Unit& unit, const DocumentNumber& document, const Value& newState, QString performer,
                const BulkRun* bulk = nullptr);

/// The same as formulas call it, in the current unit: true when the last write succeeded.
bool ZMENSTAV(const DocumentNumber& document, const Value& newState, const QString& performer);

/// The last state of the sequence that the document's history has reached: the newest of its rows whose state
/// is in the sequence. Empty when there is none.
std::optional<Record> lastSequenceState(const Unit& unit, const DocumentNumber& document);

/// The state that follows `state` in the sequence; empty after the last one.
std::optional<Record> nextSequenceState(const Unit& unit, int sequence);

} // namespace tavelorn
