#pragma once

#include "bank/import/statement_file.h"

// Statements with one line of the file per record at fixed positions.

namespace tavelorn::bank {

/// Records of 475 bytes after a first line that is passed over: a head "51" per statement, followed by its
/// items "52". The file's size tells the format.
int baimpkbe(const QString& path, StatementImport& import);
/// A line per statement line, beginning with the unit's account key at the bank: leading fields at fixed
/// positions, the trailing ones separated by the byte 4. The figures come from the lines themselves.
int baimprfg(const QString& path, StatementImport& import);

} // namespace tavelorn::bank
