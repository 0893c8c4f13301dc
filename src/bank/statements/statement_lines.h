#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

/// The description of a line that settles the exchange difference of a foreign-currency account or till.
inline constexpr auto KH_DEVROZ = "Vyrovnání kurzového rozdílu";

/// What a statement line typed after another takes over from it: the statement, its date, the constant and
/// specific symbols and the side.
void carryOver(Record& next, const Record& previous);

/// The statement number of the unit's line with the highest document number, 0 for an empty unit.
Decimal lastStatementNumber(const Unit& unit);

/// Whether the unit's currency is not the accounting unit's, so that its balance can be revalued.
bool keepsForeignBalance(const Unit& unit, const QString& currency);

/// The home amount and side of a settlement line (`PENALIZ`): the unit's foreign balance up to the line's
/// posting date, at the line's rate, against its home balance. The line itself is left out of the sums; a
/// unit without any line leaves the amount as it is.
void settleExchangeDifference(EditedDocument& line);

/// The counter line `Z` of a settlement, on the currency's exchange gain account for a receipt and its loss
/// account for a payment; none when the currency names no such account.
void postSettlement(EditedDocument& line);

} // namespace tavelorn
