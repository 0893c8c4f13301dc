#pragma once

#include "core/context/unit.h"

namespace tavelorn {

// The ledger lines that the save of a document without items writes, inside its transaction. For a new
// payment the order is KontujHlav, KontujPlat, then KontujISaldo of the paid document. Messages wait for the
// transaction's end.

/// Writes or refreshes the header line (A), in a module that posts its header. False when the document or its
/// account is missing or the account forbids that side; the user is told.
bool KontujHlav(const Unit& unit, const DocumentNumber& doklad);
/// The same outside a save, in a transaction of its own: the header line of a stored document posted again
/// (`uctujdoklad`). False for a document not stored yet.
bool postHeaderLineAgain(const Unit& unit, const DocumentNumber& doklad);

/// Writes the line (Z) by which a posted payment settles a document of the same currency, as far as that is
/// open, with its exchange difference. It is written once.
void KontujPlat(const Unit& unit, const DocumentNumber& paying, const DocumentNumber& paid);

/// Keeps the line (W) for the advance that a document asks for and has not got, on its unit's IUCETNO.
void KontujISaldo(Database& firm, const DocumentNumber& doklad);

/// With the setting DDNAZALOHU, has DD_NA_ZALOHU offer the tax document for the advance that a line has just
/// received. That waits for the user, and so for the end of the transaction.
void offerAdvanceTaxDocument(const Unit& unit, const QString& ident);

} // namespace tavelorn
