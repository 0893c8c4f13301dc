#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

struct EditedItem;

/// The work item (`szpolw1`): the planned, actual and invoiced quantity side by side, each with its total,
/// which the user may type or have worked out from the item's unit price when leaving its quantity. The
/// rights WEDITMN, WEDITDMN and WEDITUMN open the three rows; without one its row is closed and its total
/// shows question marks. Its save keeps the quantity to invoice as typed.
ItemLayout szpolw1();

/// The total of one row of a work item: its quantity at the unit price that the price engine gives the item
/// on the document's terms and start date, without tiers, discount or VAT, the purchase price for the
/// planned and actual rows unless the stock module sells at sale prices (NAPROCENA). 0 for a free line.
Decimal workRowTotal(EditedItem& entry, Decimal quantity, bool purchase);

/// Registers the window and its controls.
void registerWorkItem(Registry& names);

} // namespace tavelorn
