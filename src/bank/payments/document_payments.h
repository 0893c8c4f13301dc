#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

/// Run after an order, invoice or service document is saved (named by POULOZENI): when its payment type
/// names a payment unit in which the user may write, offers to write the payment of what is still to be
/// paid, and writes it.
void PLATDOKLAD();

/// Writes a payment document of `paymentUnit` (module and unit; empty for the current unit of BP) for what
/// is still to be paid on a document of the current module. True in any case.
bool UHRAD_PLATBU(const QString& document, const QString& paymentUnit);

/// Settles at once an order made only of non-stock items, and opens a payment document of `paymentUnit`
/// (empty for the current unit of PO) prefilled with their sum for the user to finish.
void POZOBJ(const QString& document, const QString& paymentUnit);

} // namespace tavelorn
