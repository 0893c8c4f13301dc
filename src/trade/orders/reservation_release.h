#pragma once

#include "core/context/unit.h"

namespace tavelorn {

// After the save of an order or a service document (named by POULOZENI), the reservations that other rows
// hold for the same goods follow what was just ordered. The saved document's number is `_Ulozeny_Doklad`.

/// `ARSNIZREZE`: each row that the saved items are linked to (`aradek`) keeps on its unit's default level
/// only what the live items linked to it have not taken.
void ARSNIZREZE();

/// `EVVSNIZREZ`: the same partner's rows in the module's other units give up on their default level, for the
/// same goods and location, as much as each saved item orders, the first rows in stored order first.
void EVVSNIZREZ();

/// The two for a given document, for callers that have it at hand.
void releaseLinkedReservations(const Unit& unit, const DocumentNumber& saved);
void releaseOtherUnitsReservations(const Unit& unit, const DocumentNumber& saved);

} // namespace tavelorn
