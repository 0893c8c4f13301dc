#pragma once

#include "core/context/unit.h"
#include "documents/framework/document_state.h"

namespace tavelorn {

// The tables of a module unit's states. The state definitions and the routes are the unit's own (OPSTAV01,
// OPRIPR01); the history is that of the unit's stock set (SYSTHB01) where the firm keeps one, else the unit's
// own (OPSTHB01). The name of the definitions, whether a unit has them and the history are the document
// framework's (document_state.h), for every document window reads whether its state lets it be edited and
// every register of a unit with states lists a document's history.

/// The unit's state definitions; throws when it has none.
Cursor openStates(const Unit& unit, const QString& tag = "STAV");
/// The routes of mandatory states of the unit's documents; nothing when the unit has none.
std::optional<Cursor> openRoutes(const Unit& unit, const QString& tag = "DOKLAD");
/// "OPRIPR01"
QString routeTableName(const Unit& unit);

} // namespace tavelorn
