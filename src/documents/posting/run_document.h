#pragma once

#include "platform/values/date.h"
#include "platform/values/record.h"

namespace tavelorn {

class Unit;

/// The header of an accounting document that a run makes rather than a user in its window: the unit's
/// defaults, the rate of its currency, the session's user as the one who entered and answers for it, issued
/// on the working date and posted on `posted`. The run adds what is its own (account, kind, text, cost
/// centre).
Record runDocumentHeader(const Unit& target, Date posted);

} // namespace tavelorn
