#pragma once

#include "documents/filling/item_target.h"
#include "pricing/card.h"

namespace tavelorn {

// Request items of an order, a transfer or a production taken over from another document of any kind.

/// Appends to `target` a request item for each line of `source` with a quantity: of a request not its set
/// heads, of a transfer only its issues, and into a transfer only stock items.
void PLNPZDOKL(ItemTarget& target, const DocumentNumber& source);

/// What PLNPZPOL needs to know of the source beside its line.
struct RequestSource {
    /// The partner's number of the source document, for ZEMEOBJ.
    QString doklno;
};

/// Appends one request item made from a source line: a request, an invoice item or a delivery.
void PLNPZPOL(ItemTarget& target, const Record& line, const RequestSource& source = {});

// The pieces of a new request row that every filler shares.

/// What a new request row takes from its document: the day it is written, its accounting side, the stock
/// date, the partner and the project.
void takeFromHeader(Record& row, const Unit& unit, const Record& header, bool receipt);
/// Prices the row of a card at its quantity and location. A `line` with prices of its own keeps them under
/// PUVCENA; a blank one prices the row as newly entered, where a price of 0 becomes 1.
void priceRequest(ItemTarget& target, Record& row, const Record& line, const Card& card);
/// Puts the row's whole quantity on the unit's default reservation level, when it has one.
void setLevel(const Unit& unit, Record& row);

/// Appends to a transfer the components of the production documents numbered from `prefix` that stand in
/// `state` and go to the transfer's target location, newest document first; those that a stored request of
/// the transfer's unit has taken over already are left out.
void PLNVYKORVA(ItemTarget& transfer, const QString& state, const QString& prefix);

} // namespace tavelorn
