#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// The save of one item into its document's working copy, as the item window does it, but with no window:
// the checks, the home amounts, the running totals and the rounding line.

/// What the item window knows beyond the row.
struct ItemEntry {
    /// The row as it is being edited; MNOZ may be negative for a line against the module's direction.
    Record row;
    /// Not yet in the copy; an existing one stands at the copy's current row.
    bool isNew = true;
    /// The window shows the paid-document field, which must then be filled.
    bool needsOpenItem = false;
};

/// Checks the item and writes it into the copy (`ulozdata`); false, with the user told why, and the copy
/// and totals as they were, when it is refused. `entry.row` is then as stored.
bool ulozpol(EditedDocument& document, ItemEntry& entry);

/// The first refusal of the item's checks, which tell the user themselves; true when they all pass.
bool checkItem(EditedDocument& document, const ItemEntry& entry);

/// A blank new item with the defaults of its document (`nactinova` of the item window). `previous` is the
/// item saved before it in the same window, whose type and location a new item keeps.
Record newItem(EditedDocument& document, const Record* previous = nullptr);

/// An item as the window shows it: its quantity negative when the line runs against the module.
Record shownItem(const EditedDocument& document, const Record& stored);

} // namespace tavelorn
