#pragma once

#include "documents/framework/edited_document.h"
#include "pricing/card.h"
#include "stock_codelists/items/set_breakdown.h"

namespace tavelorn {

/// What a new request row of a component is given beside its card and quantity.
struct ComponentPlace {
    QString location;
    /// Its stock side: the header's.
    bool receipt = false;
    /// A zero unit price becomes 1, so that the component is never free.
    bool neverFree = false;
};

/// A new row of the document's item copy for the component, priced by the price engine as the header
/// prices its lines, its line amounts, VAT, discount and cost centre filled, and its quantity on the unit's
/// default level. The caller appends it.
Record componentRow(EditedDocument& document, const Card& card, Decimal quantity,
                    const ComponentPlace& place);

} // namespace tavelorn
