#pragma once

#include "bank/payments/transfer_amounts.h"
#include "documents/framework/document_save.h"

namespace tavelorn {

/// The kind of payments that the module of a document keeps; none when the document has no unit.
PaymentKind paymentKindOf(Database& firm, const DocumentNumber& document);

/// A side of a transfer of the transfer unit: the document as the unit's own header table has it now.
std::optional<TransferSide> payingSideOf(const Unit& transfers, const DocumentNumber& document);
std::optional<TransferSide> paidSideOf(const Unit& transfers, const DocumentNumber& document);

/// Gives a new transfer its paying document: the side, partner, currency and rate are that document's.
void takePayingDocument(Record& transfer, const TransferSide& paying);

/// A new payment transfer of the unit from `paying` to `paid`, proposed as the window proposes it, for a
/// save without a window.
EditedDocument newPaymentTransfer(const Unit& unit, const DocumentNumber& paying, const DocumentNumber& paid);

/// How a payment transfer is saved (`upvdoklad01`). The checks are only its own: a paying document
/// (ULOZENI 1), a paid one (ULOZENI 2) and the over-payment of the paid one. In the transaction, the paying
/// document is read again, and the save refused when less is left on it than the transfer takes, since
/// another workstation may have used it meanwhile; then the two lines of cause E move the open item.
DocumentSaving paymentTransferSaving();

} // namespace tavelorn
