#pragma once

#include "documents/framework/document_save.h"

namespace tavelorn {

// The saves of orders, with or without their windows: the bench, the stories and the documents that make
// orders call these on an EditedDocument of an order unit.

/// The received order: the volume discount offered first; a missing project passes where the unit makes the
/// projects of its orders; a new order gets its variable symbol and project from its number in the
/// transaction of its header; the items take the header's project; the product specification under VSPEC
/// and the open item of the requested advance follow the items.
DocumentSaving receivedOrderSaving();

/// The received order kept as a service case: the base's checks, which refuse an order without the project
/// that its unit requires, and the variable symbol and project of a new order as the received order's.
DocumentSaving orderCaseSaving();

/// The issued order: the base's checks, its items and the open item of the requested advance.
DocumentSaving issuedOrderSaving();

/// Under VSPEC, the product specification of a received order into its texts `desc20` to `desc37`.
void loadSpecification(EditedDocument& document);

/// A step in the transaction of a new header: without a variable symbol, it takes the unit and serial of
/// the document's number.
void giveVariableSymbol(EditedDocument& document, SaveOutcome& outcome);

/// The unit gives its orders projects (`editvyrno`).
bool makesProjects(const Unit& unit);

} // namespace tavelorn
