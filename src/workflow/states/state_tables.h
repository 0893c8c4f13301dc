#pragma once

#include "core/context/unit.h"
#include "documents/framework/document_state.h"

namespace tavelorn {

// The tables of a module unit's states. The state definitions and the routes are the unit's own (OPSTAV01,
// OPRIPR01); the history is that of the unit's stock set (SYSTHB01) where the firm keeps one, else the unit's
// own (OPSTHB01). The name of the definitions and whether a unit has them are the document framework's
// (document_state.h), for every document window reads whether its state lets it be edited.

/// The unit's state definitions; throws when it has none.
Cursor openStates(const Unit& unit, const QString& tag = "STAV");
/// The history of the unit's documents, in which a document's newest row comes first. The unit's own table is
/// made when the firm keeps no history of the stock set and the unit has none yet.
Cursor openHistory(const Unit& unit);
/// The routes of mandatory states of the unit's documents; nothing when the unit has none.
std::optional<Cursor> openRoutes(const Unit& unit, const QString& tag = "DOKLAD");
/// "OPRIPR01"
QString routeTableName(const Unit& unit);

} // namespace tavelorn
