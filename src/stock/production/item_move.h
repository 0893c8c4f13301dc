#pragma once

#include "documents/filling/row_choice.h"
#include "documents/framework/document_save.h"

namespace tavelorn {

// Items of a production order moved over to a new order of the same unit. They are not copied: once the
// new header is stored, the stored items and every row that refers to them (invoice and costing items,
// deliveries, layers, serial numbers, components) take the new order's id in place of the old one, and so
// keep their item numbers, deliveries and costs.

/// Offers the live items of the source order, each chosen at first; the chosen ones come into the working
/// copy as rows that stand for the stored item (`aradek`). False, the copy as it was, when the source has
/// none to offer.
bool offerMovedItems(EditedDocument& order, const DocumentNumber& source, const ChooseRows& choose);

/// The first moved row that the user changed in the new order: the move takes the stored item as it stands,
/// so the change would not arrive.
std::optional<Record> changedMovedItem(EditedDocument& order);

/// The user's three confirmations that the items are to leave their order.
bool confirmMove();

/// Moves the stored items that the working copy's moved rows stand for over to the order, which is stored,
/// in one transaction; the moved rows leave the copy, so that they are not written a second time. Run in
/// the transaction of the order's save, it gives the rows back to the copy when that is not committed, so
/// that a save again moves them.
void moveItems(EditedDocument& order, SaveOutcome& outcome);

} // namespace tavelorn
