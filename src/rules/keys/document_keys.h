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

/// The visible number that an insert gives a header that comes without one. A unit's DIDENT is where its
/// series starts until a header of the unit carries it (a new firm's unit starts at its first number), and
/// the last number given from then on; `headers` is any cursor of the unit's header table.
int insertedVisibleNumber(const Cursor& headers, const QString& module, const QString& unit, int dident);

} // namespace tavelorn
