#pragma once

#include "maintenance/closing/carried_documents.h"

namespace tavelorn {

// The carry-overs of what the closed year has left unfinished: production in progress, service
// interventions, uninvoiced orders and the contents of vending machines. Each can run again: it finds what an
// earlier run wrote by the keys that the carried rows keep, and brings it to what the closed year says now.

/// Carries each production order of the accounting unit's ticked production units ("VYR") that is not
/// finished, or still has work in progress in the ledger: its header, and its items with what was posted to
/// work in progress as their starting point, so that production goes on and is posted in the next year, its
/// vouchers on the closing account. An order finished since with nothing in progress keeps in the next year
/// only what was posted there. The closed year's state history of a carried order follows the next year's.
void PRENESVYR(const CarryOver& frame, const OpenWork& work);

/// Carries each unfinished service document of the accounting unit's ticked service units ("OBJ") with its
/// items and texts. An item that the closed year has a line of goes on with that line's quantity and value;
/// a stock item among them passes through the closing store "UZ", the closing internal document receiving
/// it there (or issuing it, for an item received) and the carried item issuing it again, the two tied by a
/// serial number that is the old item's key.
void PRENESSERVIS(const CarryOver& frame, const OpenWork& work);

/// Carries into the next year the part of each order item of the ticked order units ("OBJ") that is not
/// invoiced and still waits on a level, raising an item that an earlier run carried when more is open now;
/// the rows are written straight, with no posting. No window calls it: the closing window carries orders
/// with `PRENESOBJ`.
void PRENESNEFAOBJ(const CarryOver& frame, const OpenWork& work);

/// Carries what each vending machine of the service units holds: per ingredient, what the route statements
/// since the statement carried at the previous closing have brought into it, received into the closing
/// store by the closing internal document and issued from there by a copy of the machine's newest statement,
/// which the next closing stops at. Machines that the next year's register lacks are copied into it.
void PRENESDOLVINA(const CarryOver& frame, const OpenWork& work);

} // namespace tavelorn
