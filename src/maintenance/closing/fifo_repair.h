#pragma once

#include "maintenance/closing/carry_over.h"

namespace tavelorn {

/// What a carried line of the opening stock document received, and what of it the next year's issues still
/// draw when they are moved to the other open layers of the same location and item, the latest first.
struct DrawsOnLine {
    Decimal received;    ///< the quantity of the line's layers
    Decimal value;       ///< and their value
    Decimal withoutRoom; ///< drawn, and with no room on another layer

    /// The value of what stays drawn, at the price at which the line received it.
    Decimal valueWithoutRoom() const {
        return received == 0 ? Decimal() : (value * withoutRoom / received).rounded(2);
    }
};

/// Nothing where the issues may not move at all: something else than an issue names the line's delivery,
/// or its layers do not add up.
std::optional<DrawsOnLine> drawsOnLine(const Unit& unit, const QString& line);

/// Before a carried line of the opening stock document is cancelled, the next year's issues that drew on
/// what it received are moved to the other open layers of the same location and item, the latest first
/// (moveDrawsElsewhere): each piece takes the value of the layer that it now draws on. The line's layers are
/// then as received, and its cancellation takes them and its delivery away.
///
/// False, with nothing moved, where the other layers cannot take all of it, or something else than an issue
/// names the line's delivery: the line must then stay as it is.
bool moveDrawsOff(const CarryOver& frame, const Unit& unit, const QString& line);

} // namespace tavelorn
