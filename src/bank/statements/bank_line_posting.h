#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The posting action of a saved bank line (`ulozakce`): a line that names the document it pays is paired
/// by its variable symbol under the rules of a payment order; one that names only a target account (`UCEL`)
/// posts its counter line there; one that names neither gets none. False when no counter line was written.
bool pairBankLine(const Unit& unit, const DocumentNumber& doklad);

/// Pairs again each saved line of the unit whose number begins with `prefix` and that is still unsettled.
bool pairUnsettledLines(const Unit& unit, const QString& prefix);

/// Cancels a bank line with all its postings, once the user confirms: the line stays, with amounts 0 and the
/// cancellation for its description. False when it was not cancelled.
bool cancelBankLine(const Unit& unit, const DocumentNumber& doklad);

} // namespace tavelorn
