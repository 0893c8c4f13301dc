#pragma once

#include "bank/import/statement_file.h"
#include "documents/registers/document_import.h"

namespace tavelorn::bank {

/// Reads a statement file with the reader of that name into the register's import: the lines become work
/// rows with the unit's defaults and the rate of their day, and the statement's figures its figures. What
/// the reader tells goes to the user as IMPORT messages. A file is refused whole, with what is wrong in
/// `DocumentImport::refusal`: the reader's result, NotThisFormat for a name that no reader has, 8 for a file
/// that cannot be opened, 14 when the lines do not lead from the opening to the closing balance that the
/// file gives, 15 for a statement without lines whose totals are not 0.
int readStatement(const QString& reader, const QString& path, DocumentImport& import);

} // namespace tavelorn::bank
