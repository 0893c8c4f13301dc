#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Makes a paying line carry its open item's own home value, and posts what it had beyond that as an exchange
/// difference (D); the two lines name each other in ODKAZC. Call it once each time the line has been written
/// with the home amount really paid: an earlier difference is then rewritten, or cancelled when none is left.
///
/// False when the currency has no account for the difference. Then the paying line is cancelled, and the user
/// is told when the transaction ends.
bool KurzRozdil(const Unit& unit, const QString& ident);

} // namespace tavelorn
