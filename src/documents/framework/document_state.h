#pragma once

#include "documents/framework/edited_document.h"

#include <optional>

namespace tavelorn {

// The state of a stored document in a unit that keeps states (its module, STAV and its number: OPSTAV01).
// The states are changed above this layer; a document window only reads whether its state lets it change.

/// "OPSTAV01"
QString stateTableName(const Unit& unit);
/// Whether the unit's documents keep states.
bool hasStates(const Unit& unit);
/// The history of the unit's documents, in which a document's newest row comes first: that of the unit's
/// stock set (SYSTHB01) where the firm keeps one, else the unit's own (OPSTHB01), which is made when the unit
/// has none yet.
Cursor openHistory(const Unit& unit);

/// The row of the document's current state; none where the unit keeps no states or its table lacks the
/// state.
std::optional<Record> currentState(const EditedDocument& document);

/// Whether the document may be edited and saved in its state (EDITDOKL): always where its unit keeps no
/// states or it has entered none yet, never in a state that the unit's table lacks.
bool stateAllowsEditing(const EditedDocument& document);

/// Whether the stored document stands in such a state still when its edit is saved: its state may have been
/// changed meanwhile, in this login, to one that holds it. When not, the user is told (STAVY 40).
bool stillEditableInItsState(const EditedDocument& document);

/// A new stored document enters its first state: the state that its header names or, when it names none of
/// its unit's states (none at all, or the state of the document it was filled from), the first of the
/// sequence, which the header then holds. The state is written by INITSTAV, which lies above this layer and
/// writes nothing for a state that the unit lacks. Nothing happens in a unit without states.
void enterFirstState(const DocumentNumber& document);

} // namespace tavelorn
