#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// What the order's saves have booked of an item or a work item at a location: the quantity of its issue
/// lines, less what was returned.
///
///     bookedOnOrder(unit, order, {"SK", "TI", "PVC-LIC-076"})   // sheets issued to the offset press
struct BookedItem {
    QString type;     ///< "SK" an item, "VK" a work item (in hours)
    QString location;
    QString code;
};
Decimal bookedOnOrder(const Unit& unit, const DocumentNumber& order, const BookedItem& item);

} // namespace tavelorn
