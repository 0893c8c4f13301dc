#pragma once

#include "platform/values/decimal.h"

#include <optional>

namespace tavelorn {

// The advance that a document asks for (`fdevcastka`), and the percentage in which the user may type it. The
// percentage is shown and compared against one base, so that tabbing through it as shown changes nothing.

/// The advance in percent of the base, to two places; 0 for a zero base.
Decimal advancePercent(Decimal advance, Decimal base);

/// The advance for a typed percentage of the base; none when it differs by 0.5 or less from the percentage
/// of the present advance, so that a percentage typed back as shown changes nothing, and none for a zero
/// base, which no percentage can turn into an advance.
std::optional<Decimal> advanceForPercent(Decimal typed, Decimal advance, Decimal base);

} // namespace tavelorn
