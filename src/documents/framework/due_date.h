#pragma once

#include "platform/values/date.h"

namespace tavelorn {

/// A partner's due period of this many days is no period: the document falls due at the end of the working
/// year. A unit's own period has no such value; its days are days.
inline constexpr int dueAtYearEnd = 999;

/// The due date that a partner's period of `days` gives from `base`: `base` + `days`, or 30 December of the
/// working date's year for `dueAtYearEnd`, whatever the base.
Date dueDateAfter(Date base, int days);
/// The due date from `base` by the partner's period, or by the unit's own days where the partner has none.
Date dueDateAfter(Date base, int partnerDays, int unitDays);

} // namespace tavelorn
