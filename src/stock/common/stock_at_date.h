#pragma once

#include "core/context/unit.h"

#include <vector>

namespace tavelorn {

/// What an item of a location held at the end of a day.
struct HeldStock {
    QString code;
    Decimal quantity;

    bool operator==(const HeldStock&) const = default;
};

/// The stock of each item that has moved at `location`, at the end of `date`, in code order: its live
/// movements (SKZBHB, not cancelled) whose stock date is not after the day, receipts counted in and issues
/// out. One pass over the location's movements answers all its items, so that a stock-taking of hundreds of
/// items reads each movement once. An item whose movements come to 0 or less is there too; an empty date
/// holds nothing, since no movement is dated on or before it.
std::vector<HeldStock> stockAtDate(const Unit& unit, const QString& location, Date date);

/// The same for one item; 0 when it has not moved at the location.
Decimal stockAtDate(const Unit& unit, const QString& location, const QString& code, Date date);

} // namespace tavelorn
