#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

// What the header hooks ask of the document around them. Shared rows are read afresh from their tables, as
// other users may have changed them since the document was opened.

/// The document's unit row of SYJEDN, read now.
Record freshUnitRow(const Unit& unit);
/// Another unit's row, read now; none when it is missing.
std::optional<Record> unitRow(const Unit& unit, const QString& module, const QString& number);
/// The firm's row of MAIN, read now.
Record freshFirmRow();

/// The module's kind letter `typm`.
QString moduleKind(const EditedDocument& doc);
/// Whether the module keeps stock (`issklad`), and its own side `skstr` (0 issue, 1 receipt, 2 per header).
bool isStockModule(const EditedDocument& doc);
int moduleSide(const EditedDocument& doc);
/// True on a supplier-side header: receipts and received invoices.
bool isSupplierSide(const EditedDocument& doc);

/// The partner card of the header's partner unit and code, from the document set.
std::optional<Record> headerPartner(const EditedDocument& doc);
std::optional<Record> partnerCard(const Unit& unit, const QString& partnerUnit, const QString& code);

} // namespace tavelorn
