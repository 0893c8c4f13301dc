#pragma once

#include "pricing/card.h"
#include "pricing/terms.h"

namespace tavelorn {

struct TierRequest {
    QString category;
    /// Its sign does not count: goods come back at the price they were sold for.
    Decimal quantity;
    /// A character in place of the category's last, if there is such a category.
    QString variant;
    /// The location whose actions come first.
    QString actionLocation;
};

/// The price of one unit by the tier that a quantity falls in, with the tier's surcharge, steps, discount and
/// rounding, in the document's currency; 0 when the category has no tiers. The document's discounts play no
/// part.
Decimal URCI_MN_CENU(const Unit& unit, const Card& card, const Terms& terms, const TierRequest& request);

} // namespace tavelorn
