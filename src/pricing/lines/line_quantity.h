#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The field of the level that the unit puts new quantity on, such as MNREZE; nothing when it has none.
std::optional<Field<Decimal>> defaultLevel(const Unit& unit);

/// Makes the levels of a request follow its changed quantity. Less is taken from the weakest level first;
/// more restores what the stored request had, strongest first, and the rest goes to the default level. A line
/// that is being entered has no `previous` quantity, and all goes there.
///
/// False, with nothing changed, when the quantity is less than what is delivered (POLOZKY 14).
bool PLNMNOZ(const Unit& unit, Record& line, std::optional<Decimal> previous);

/// The stored row of a line's request (`cislopz`), or a blank one when it has none yet.
Record storedRequest(const Unit& unit, const Record& line);

/// Whether an issue asks for more than its stored request has permitted or blocked, so that free stock must
/// be tested.
bool TESTOBJ(const Unit& unit, const Record& line);

struct StockTest {
    /// Without consignment, stock is tested only for the levels POVO and BLOK, or when none is given.
    std::optional<QString> level;
    /// The stock of this consignment location counts too.
    QString consignmentLocation;
    /// The item is on consignment: what is permitted to come counts too.
    bool consignmentItem = false;
};

/// Whether the free stock at a line's location covers a quantity. Anything but an issue of stock is covered.
bool URCISTAV(const Unit& unit, const Record& line, Decimal quantity, const StockTest& test = {});

} // namespace tavelorn
