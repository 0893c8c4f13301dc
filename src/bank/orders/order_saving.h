#pragma once

#include "bank/orders/paid_document.h"
#include "documents/framework/document_save.h"

namespace tavelorn {

// How a payment order of the first layout is checked and saved: its own checks in place of the base's, and
// the pair of ledger lines that make it an open item of its own and a payment of the paid document.

/// The checks and steps of the first layout. The window's working values and the balance that it computed
/// are read when the save runs.
DocumentSaving paymentOrderSaving(const PaidState& state, const Decimal& balance);

/// Warns with DOKLAD 10 when the order's home amount is above the balance of the own account.
void warnAboveBalance(const Unit& orders, const Record& order, Decimal balance);

/// Cancels every line of the order, an earlier save's too, and writes the lines 'A' on the own account and
/// 'H' on the counter account, each with its exchange difference (`ulozakce`). Inside the save's transaction.
void postOrderLines(EditedDocument& order);

} // namespace tavelorn
