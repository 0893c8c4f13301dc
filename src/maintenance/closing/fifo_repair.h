#pragma once

#include "maintenance/closing/carry_over.h"

namespace tavelorn {

/// Before a carried line of the opening stock document is cancelled, the next year's issues that drew on
/// what it received are moved to the other open layers of the same location and item, the latest first
/// (moveDrawsElsewhere): each piece takes the value of the layer that it now draws on. The line's layers are
/// then as received, and its cancellation takes them and its delivery away.
///
/// False, with nothing moved, where the other layers cannot take all of it, or something else than an issue
/// names the line's delivery: the line must then stay as it is.
bool moveDrawsOff(const CarryOver& frame, const Unit& unit, const QString& line);

} // namespace tavelorn
