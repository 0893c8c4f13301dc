#pragma once

#include "rules/books.h"

namespace tavelorn {

// Each of these gives a new row its key, whatever provisional one it came with. Service mode and the flags of
// imports keep a key that is given.

/// DOKLAD and CISLODOKL from the unit's counters; for a delivery note also LIDENT from its location.
void numberHeader(Books& books, const RowWrite& write);
/// In a transfer also the key of the row's twin.
void numberRequest(Books& books, const RowWrite& write);
void numberItem(Books& books, const RowWrite& write);
void numberDelivery(Books& books, const RowWrite& write);
void numberTravelItem(Books& books, const RowWrite& write);

/// The visible number that an insert gives a header that comes without one: the one after the unit's DIDENT,
/// which like IDENT is the last number given, so that the two go together.
int insertedVisibleNumber(int dident);

} // namespace tavelorn
