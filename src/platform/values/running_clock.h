#pragma once

#include "platform/values/date.h"

namespace tavelorn {

/// For tests whose processes must tell later changes from earlier ones, as the exchange's clients do by the
/// change times: the clock runs on from `moment` (Clock::set stops it there). Apart from clock.h, which
/// everything includes, so that only those tests see it.
void runClockFrom(DateTime moment);

} // namespace tavelorn
