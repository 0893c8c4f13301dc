#pragma once

#include "platform/values/date.h"
#include "platform/values/record.h"

#include <QString>

namespace tavelorn {

class Unit;
class maincombo;

/// The header of an accounting document that a run makes rather than a user in its window: the unit's
/// defaults, the rate of its currency, the session's user as the one who entered and answers for it, issued
/// on the working date and posted on `posted`. The run adds what is its own (account, kind, text, cost
/// centre).
Record runDocumentHeader(const Unit& target, Date posted);

/// The combo of a run's window that chooses the unit of `module` ("udmodul", read when the list is opened)
/// whose documents the run writes: the units that post into the current accounting set.
maincombo& targetDocumentUnit(QString& member, const QString& module);

} // namespace tavelorn
