#pragma once

#include "documents/checks/reservation_levels.h"

#include <functional>

// The open quantity of a request item, what is neither delivered nor on a higher level, is split over four
// levels: permitted for delivery, blocked, reserved and ordered from a supplier, ranked in that order. A
// level typed in the reservation window is admitted here, and the others then move to make room for it.

namespace tavelorn {

/// A level of the item row that the window edits, with the value it had on entry.
struct LevelEntry {
    Unit unit;
    /// The item row (`dokldata`).
    Record item;
    /// The level's value on entry (`puvodni`).
    Decimal puvodni;
    /// The document's serial working copy, whose permitted marks follow the permitted level; may be null.
    Cursor* serials = nullptr;
};

/// Moves the other levels of the row after one has changed from `previous`; false refuses (`VALMNOZ`).
using LevelMove = std::function<bool(LevelEntry& entry, Level level, Decimal previous)>;

/// `VALMNOZ` on the entry, against the item's stored row and the stock of its location.
bool moveLevels(LevelEntry& entry, Level level, Decimal previous);

/// `V_DMNOBJE`, `V_DMNREZE`, `V_DMNBLOK` and `V_DMNPOVO`: whether the level's new value in the row is
/// admitted. On true the other levels have moved and `puvodni` is the new value.
bool checkLevel(LevelEntry& entry, Level level, const LevelMove& move = moveLevels);

/// `V_DODMNOZ`: a quantity edited against what is delivered of it. On true `dodano` has taken up the
/// difference.
bool checkDeliveredQuantity(Record& item, Decimal& puvodni);

/// The part of the open quantity that is on no level ("Bez úrovně").
Decimal withoutLevel(const Record& item);

} // namespace tavelorn
