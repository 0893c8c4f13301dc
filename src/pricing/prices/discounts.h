#pragma once

#include "pricing/card.h"
#include "pricing/terms.h"

namespace tavelorn {

/// An item's discount in percent under a document's terms: the partner's own, else that of the document's
/// kind of discount, else the document's percentage. It knows of no action; for a line that was just priced,
/// ask with its Price (price_engine.h).
Decimal URCISLEV(const Unit& unit, const Card& card, const Terms& terms);

/// A level of an item's discount list; 0 when it has none.
Decimal VRATPSLEVU(const Unit& unit, const QString& type, const QString& code, const QString& discountType,
                   Date date);

/// A partner's discount on a commodity, or on all items of the type. It may be 0; nothing when none is
/// agreed.
std::optional<Decimal> VRATKSLEVU(const Unit& unit, const QString& type, const QString& partner,
                                  const QString& commodity, Date date);

} // namespace tavelorn
