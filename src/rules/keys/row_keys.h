#pragma once

#include "rules/books.h"

namespace tavelorn {

/// In every table that has NRREC it is the number of the record, whatever a writer puts there.
void numberRecord(const RowWrite& write);
/// The NRREC that the next row of the table will get.
int RETNRREC(const Cursor& table);

/// A new firm without a free number of its own gets the one after the highest.
void numberFirm(const RowWrite& write);

// Each of these gives a new row its key. In service mode a key that is given stays.

void numberLedgerLine(Books& books, const RowWrite& write);
void numberFifoRow(Books& books, const RowWrite& write);
void numberParcel(Books& books, const RowWrite& write);

/// A CISLORO for a FIFO row that is still to be written.
QString nextFifoKey(Books& books);

/// Advances a counter of a unit to the first number whose key is free, and answers that number. What
/// `alsoChange` makes of the unit's row is written with it, as one write of the row.
int advanceCounter(Books& books, const QString& module, const QString& unit, Field<int> counter,
                   const std::function<bool(int)>& isTaken,
                   const std::function<Changes(const Record& unitRow)>& alsoChange = {});

} // namespace tavelorn
