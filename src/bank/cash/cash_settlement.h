#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// A cash document that settles the exchange difference of a desk kept in a foreign currency (`PENALIZ`): it
// has no amount of its own, and its home amount is the revaluation of the desk's balance.

/// What a settlement says it is (`KH_DEVROZ`).
inline constexpr auto KH_DEVROZ = "Vyrovnání kurzového rozdílu";

/// Whether the unit keeps its cash in a currency other than the accounting unit's, so that a settlement can
/// be made.
bool keepsForeignCash(const EditedDocument& document);

/// The side and home amount of a settlement: the desk's foreign balance up to its posting date, at its rate,
/// against the home balance, without the document itself. A unit without any document leaves it as it is.
void settleExchangeDifference(EditedDocument& document);

/// The settlement's counter line `Z` on the currency's exchange gain account for a receipt and loss account
/// for an expense; none when the currency names no such account.
void postSettlement(EditedDocument& document);

/// Every ledger line of the document is referred to its posting date (`ODKAZD`).
void referToPostingDate(const EditedDocument& document);

} // namespace tavelorn
