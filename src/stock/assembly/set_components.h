#pragma once

#include "documents/framework/edited_document.h"
#include "pricing/card.h"

namespace tavelorn {

/// A live row of a set's breakdown (`SKVKUS`).
struct SetComponent {
    QString type; ///< "SK" a stock item, otherwise a work item
    QString code;
    Decimal quantity; ///< in one set
};

/// The components of the set, in the order of the breakdown.
std::vector<SetComponent> setComponents(const Unit& unit, const QString& set);

/// Whether the code is a set of the stock item list, one that has a breakdown (`rozklad`).
bool isSet(const Unit& unit, const QString& code);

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
