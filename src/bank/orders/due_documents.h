#pragma once

#include "documents/registers/document_import.h"

namespace tavelorn {

// The payment orders that a payment-order unit makes in bulk from the documents still to be paid: its
// import routine offers one order per due document, and the register's import saves those that the user
// chose.

/// The module codes of a list such as `"FP","OV"`, each in double quotes and separated by commas; the
/// list's text is only split, never evaluated. An empty list gives FP, OV, RE and ZV.
QStringList dueModules(const QString& inmoduly);

/// What a document still owes in its own currency: an invoice its amount with what was used on it less what
/// was paid, any other document its requested amount less what was paid.
Decimal openAmount(const Record& header);

/// Appends to the import's rows a candidate payment order for each document of the modules that still owes
/// something and has a payment priority, in the order in which the documents stand in their table. The
/// order names the document as the one it pays, and a document in another currency than the unit's is not
/// offered, since the unit's orders are in its own.
void fillDueDocuments(DocumentImport& import, const QStringList& modules);

/// What the choice leaves for the import: the marked rows (PENALIZ), dated `date` as issued and taxable
/// when it is given; every other row is removed.
void keepChosenOrders(Cursor& rows, Date date);

/// Whether the unit's import makes its orders from the due documents (`GENERUJ_BP`).
bool makesDueOrders(const Unit& orders);

/// The import routine of a payment-order unit (`GENERUJ_BP`): lets the user choose among the due documents
/// of the modules `inmoduly` in the window `bpprikazy` and leaves the chosen ones in the import. The file
/// that the register's import passes is not read. Always 0, the import's success.
int GENERUJ_BP(const QString& injedn, const Value& import, const QString& inmoduly = {});

} // namespace tavelorn
