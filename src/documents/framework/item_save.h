#pragma once

#include "documents/fields/edited_item.h"

namespace tavelorn {

// The save of one item into its document's working copy, as the item window does it, but with no window:
// the checks, the home amounts, the running totals and the rounding line.

/// Checks the item and writes it into its document's copy (`ulozdata`); false, with the user told why, and
/// the copy and totals as they were, when it is refused. The item is then as stored and `aktpol` its key.
/// The item's quantity may be negative for a line against the module's direction.
bool ulozpol(EditedItem& entry);

/// The shorter save of a window that keeps what was typed, as a work item's does: it refuses a code without
/// a posting group (XXCISL 21), goods on a closed location (POLOZKY 3, or 4 when the quantity changed), an
/// empty code (POLOZKY 5) and a missing cost centre (POLOZKY 9); it takes the document's date and partner and
/// writes the item into the copy between PREDULPOL and POULPOL, its quantity with its sign and its invoiced
/// sums as typed, which the document's save then writes where the user changed them. It tests no serial
/// numbers, stock or prices and converts nothing into the home currency.
bool saveItemAsTyped(EditedItem& entry);

/// The first refusal of the item's checks, which tell the user themselves; true when they all pass.
bool checkItem(const EditedItem& entry);

/// A blank new item with the defaults of its document (`nactinova` of the item window). `previous` is the
/// item saved before it in the same window, whose type and location a new item keeps.
Record newItem(EditedDocument& document, const Record* previous = nullptr);

/// Whether the user may put receipt (DODOBCHPRI) or issue (DODOBCHVYD) items of documents at the location of
/// the unit's stock set.
bool mayTradeAt(const Unit& unit, bool receipt, const QString& location);
/// Whether a new stock item may start at the location: it is open, and the user may trade there.
bool offersLocation(const Unit& unit, bool receipt, const QString& location);
/// The first location, in their order, that a new stock item may start at; "01" when there is none.
QString firstTradedLocation(const Unit& unit, bool receipt);

/// An item as the window shows it: its quantity negative when the line runs against the module.
Record shownItem(const EditedDocument& document, const Record& stored);

} // namespace tavelorn
