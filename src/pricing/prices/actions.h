#pragma once

#include "core/context/unit.h"

namespace tavelorn {

struct ActionQuery {
    QString code;
    QString currency; ///< empty for the home currency
    QString measure;  ///< empty for the base unit
    Date date;
    QString partner;
    /// The action that is reserved for this location comes first, whatever its dates and partner.
    QString location;
};

/// A promotion; 0 is no price and no discount.
struct Action {
    Decimal price;
    Decimal discount;
};

/// The first action of an item that runs on the date and is open to the partner.
Action actionFor(const Unit& unit, const ActionQuery& query);

} // namespace tavelorn
