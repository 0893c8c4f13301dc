#pragma once

#include "core/context/unit.h"

namespace tavelorn {

class Control;

/// Offers the goods, or the work items, of the unit's sets to be picked into a device's code field, starting
/// at what it holds; `structured` offers the goods by their structure (STRUKTURCI).
void pickGoodsOrWork(const Unit& unit, bool work, bool structured, Control& target, const QString& start);

} // namespace tavelorn
