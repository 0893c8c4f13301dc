#pragma once

#include "documents/fields/edited_item.h"

namespace tavelorn {

struct QuantityOptions {
    /// The quantity in distribution units was typed and stays.
    bool keepsDistributionQuantity = false;
    /// The unit price is for a distribution unit, as the header may say too.
    bool pricesPerDistributionUnit = false;
};

/// `V_MNOZ`: what a typed quantity means for the item. A negative one makes a new item a return, an issue
/// must be covered by free stock, a request spreads it over its levels, an invoice item stays within its
/// request and a correction within the item it corrects; then the item is priced anew for the quantity.
/// The item window shows a return's quantity as negative, as the user types it.
bool acceptQuantity(EditedItem& entry, const QuantityOptions& options = {});

/// What the stock items cancelled in the document's copy give back of the item's goods at its location once
/// the document is saved: the levels that they hold of the free stock, and what they delivered where their
/// deliveries go with them. The save cancels those deliveries before it writes any item, so that the goods
/// are there for a replacement saved with the cancellation, and its stock tests count them.
Decimal givenBackByCancelled(EditedDocument& document, const Record& item);

/// How much of a stored invoice item may still be corrected, after the other items that correct it and
/// with `typed` of this one: negative when they would take back more than it had. Sizes are compared, so
/// that a return typed negative counts as what it takes back.
Decimal correctableRest(const Unit& unit, const Record& item, Decimal typed);

} // namespace tavelorn
