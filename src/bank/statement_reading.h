#pragma once

#include "bank/import/statement_file.h"
#include "documents/registers/document_import.h"

namespace tavelorn::bank {

/// Reads a statement file with the reader of that name into the register's import: the lines become work
/// rows with the unit's defaults and the rate of their day, and the statement's figures its figures. What
/// the reader tells goes to the user as IMPORT messages. The reader's result, or NotThisFormat for a name
/// that no reader has.
int readStatement(const QString& reader, const QString& path, DocumentImport& import);

} // namespace tavelorn::bank
