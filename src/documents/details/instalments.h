#pragma once

#include "core/context/unit.h"

// The instalment calendar says on which dates and in which amounts the total of a document is paid. While the
// document is edited its window keeps a working copy of SYSKAL, which the document's save writes back; new
// rows carry minus their row number there, so that the write-back appends them.

namespace tavelorn {

/// A working copy of the document's instalments, in the order of their dates, hiding cancelled rows.
Cursor instalmentCopy(const Unit& unit, const DocumentNumber& doklad);

/// Appends a blank instalment due on `date`.
void addInstalment(Cursor& copy, const DocumentNumber& doklad, Date date);
/// Cancels the instalment the copy stands on; false when it stands on none.
bool cancelInstalment(Cursor& copy);

/// Spreads `total` over `count` instalments from the tax point to the due date, in whole units, the last one
/// taking what is left and falling due on the due date. Only a calendar without instalments is made; false
/// when nothing was made.
bool generateInstalments(Cursor& copy, const Record& header, Decimal total, int count);

/// The sum of the instalments that are not cancelled.
Decimal instalmentSum(const Cursor& copy);

/// The stored instalments of a document, not cancelled, by their dates.
Cursor storedInstalments(const Unit& unit, const DocumentNumber& doklad);

} // namespace tavelorn
