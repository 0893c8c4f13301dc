#pragma once

#include "platform/values/date.h"

namespace tavelorn {

/// A due period of this many days is no period: the document falls due at the end of the working year.
inline constexpr int dueAtYearEnd = 999;

/// The due date that a period of `days` gives from `base`: `base` + `days`, or 30 December of the working
/// date's year for `dueAtYearEnd`, whatever the base.
Date dueDateAfter(Date base, int days);

} // namespace tavelorn
