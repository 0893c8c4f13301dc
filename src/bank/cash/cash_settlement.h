#pragma once

#include "bank/statements/statement_lines.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

// A cash document that settles the exchange difference of a desk kept in a foreign currency (`PENALIZ`): it
// has no amount of its own, and its home amount is the revaluation of the desk's balance, made and posted as
// a bank statement's settlement line is (statement_lines.h).

/// Whether the unit keeps its cash in a currency other than the accounting unit's, so that a settlement can
/// be made.
bool keepsForeignCash(const EditedDocument& document);

/// Every ledger line of the document is referred to its posting date (`ODKAZD`).
void referToPostingDate(const EditedDocument& document);

} // namespace tavelorn
