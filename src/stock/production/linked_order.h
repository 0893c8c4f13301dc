#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// A production order made for an item of a received order: the item's key stands in `doklno`, its order in
// `odoklad`, and the order's customer, addresses and dates come over with them.

/// The header of a new production order from the order item `key` (20 characters): a copy of the order's
/// header with what makes it a document of its own cleared and the production unit's own settings.
bool headerFromOrderItem(EditedDocument& order, const QString& key, bool receipt);

/// Fills a new production order from its order item `source` (`plndoc`): in a unit that does not keep the
/// components on the product row, the items from the order item; in one that does (`bezdod`), the product,
/// its quantity and due date from the item, and its components, with those of a companion item under
/// KORVADINE, onto the product row.
void plndoc(EditedDocument& order, const QString& source);

} // namespace tavelorn
