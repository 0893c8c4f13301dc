#pragma once

#include "documents/filling/item_target.h"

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

/// Appends to a transfer the components of the production documents numbered from `prefix` that stand in
/// `state` and go to the transfer's target location, newest document first; those that a stored request of
/// the transfer's unit has taken over already are left out.
void PLNVYKORVA(ItemTarget& transfer, const QString& state, const QString& prefix);

} // namespace tavelorn
