#pragma once

#include "bank/orders/paid_document.h"
#include "documents/framework/document_save.h"

namespace tavelorn {

// How a payment order of the first layout is checked and saved: its own checks in place of the base's, and
// the pair of ledger lines that make it an open item of its own and a payment of the paid document.

/// The checks and steps of the first layout. The window's working values and the balance that it computed
/// are read when the save runs.
DocumentSaving paymentOrderSaving(const PaidState& state, const Decimal& balance);

/// The base's save of the second layout. Its payment line would pay only what is left when another user
/// ordered the document after the amount was typed, so such an order is refused, not sent to the bank for
/// more than it pays.
DocumentSaving secondLayoutSaving();

/// Warns with DOKLAD 10 when the order's home amount is above the balance of the own account.
void warnAboveBalance(const Unit& orders, const Record& order, Decimal balance);

/// Refuses with UCKONT 9 an order that pays more than its paid document has open as it stands now, unless
/// the paid unit permits over-payment. Inside the save's transaction, where an order of another user that
/// was saved after this one was checked has already moved the rest.
void refuseOverPayment(const Unit& orders, const Record& order);

/// The step of a save, first in its transaction, that refuses a new order paying more than is open; for the
/// saves that post the payment through the base (`KontujPlat`), which would pay only the rest.
SaveStep newPaymentRefusal();

/// Cancels every line of the order, an earlier save's too, and writes the lines 'A' on the own account and
/// 'H' on the counter account, each with its exchange difference (`ulozakce`); refuses first, once the
/// order's earlier lines are cancelled, an order that pays more than is open. Inside the save's transaction.
void postOrderLines(EditedDocument& order);

} // namespace tavelorn
