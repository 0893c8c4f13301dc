#pragma once

#include "bank/payments/payment_draft.h"

namespace tavelorn {

/// What a payment with items is written for: the document that it pays, its unit and the kind of its module.
struct PaidByLine {
    const Unit& unit;
    const Record& header;
    QString kind;
};

/// Whether the payment is a document of items, which takes no amount of its own from what it pays.
bool paysByLines(const Unit& payments);

/// The payment's one line: what is still to be paid, as the work item that pays documents of that unit (or
/// of its module) stands for it. Its item copy is emptied first; without such a work item, or without an
/// amount in the payment's currency, it stays empty.
void givePaymentLine(PaymentDraft& payment, const PaidByLine& paid);

/// After the saved payment of an order or a service document: each of its lines whose work item pays that
/// unit's documents comes off the paid document as a deduction row, a positive unit price and negative
/// amounts on the other stock side.
void deductPaymentLines(const DocumentNumber& payment, const PaidByLine& paid);

} // namespace tavelorn
