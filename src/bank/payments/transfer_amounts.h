#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// How a module keeps the payments of its documents (`otyp`, `ftyp`).
enum class PaymentKind {
    None = 0,    ///< it keeps no payments
    Invoice = 1, ///< it keeps payments and posts its headers
    Advance = 2, ///< it keeps payments without posting its headers, as orders and advances do
};

PaymentKind paymentKindOf(const Record& moduleRow);

/// One document of a payment transfer as the transfer sees it: its amount (what is available on the paying
/// document, or what is still to be paid on the paid one) and what its lines take from it.
struct TransferSide {
    DocumentNumber doklad;
    PaymentKind kind = PaymentKind::None;
    Decimal amount; ///< `odevuhraz` or `fdevuhraz`, in the document's currency
    Decimal home;   ///< `ouhraz` or `fuhraz`
    QString mena;
    Decimal kurzmn;
    QString ucetno;
    QString stredisko;
    QString projekt;
    QString prkod;
    QString prno;
    bool ucstr = false;

    bool isEmpty() const { return doklad.isEmpty(); }
};

/// The paying document: what was paid on it and is not used yet, or the rest of a credit note, which is
/// negative. Never below 0 otherwise.
TransferSide payingSide(const Record& header, PaymentKind kind);
/// The paid document: what is still to be paid on it, not below 0.
TransferSide paidSide(const Record& header, PaymentKind kind);

/// What the paying document has available now, as a stored transfer shows it: without the floor at 0.
Decimal currentlyAvailable(const Record& paying);

/// Fills the amounts of a transfer from its two documents: as much as the paying one has and the paid one
/// can take, in the currency of each and at home.
void proposeTransfer(const Unit& unit, Record& transfer, const TransferSide& paying,
                     const TransferSide& paid);

/// The user typed the amount taken from the paying document (`DEVCASTKA`): the rest follows from it. False
/// when the credited amount held is below 0, which refuses the entry.
bool takeTypedAmount(const Unit& unit, Record& transfer, const TransferSide& paying,
                     const TransferSide& paid);

} // namespace tavelorn
