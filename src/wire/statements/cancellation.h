#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Takes back every delivery of a document, receipts first, and sets its requests' quantities to 0, inside
/// the caller's transaction. The rules refuse (Refusal) what has been used meanwhile.
void takeBackDeliveries(const Unit& unit, const DocumentNumber& document);

/// Cancels the statement row of a page with its production order: every delivery of the order, receipts
/// first, its requests' quantities and the row itself go in one transaction. When the rules refuse any of it
/// (the output has been used meanwhile) nothing changes and the user is told why. True when it was cancelled.
bool cancelStatement(int page, int id);

} // namespace tavelorn
