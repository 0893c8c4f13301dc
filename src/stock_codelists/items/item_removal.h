#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Whether an item may be deleted from its list: no request, no invoice or direct-sale line and no delivery
/// names it, and no location holds it. `type` is "SK" for goods and "VK" for work items. A refusal tells the
/// user why (SKCISL 5, 105 to 107).
bool mayDeleteItem(const Unit& unit, const QString& type, const QString& code);

} // namespace tavelorn
