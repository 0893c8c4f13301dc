#pragma once

#include "bank/import/statement_file.h"

// Statements written as lines of comma-separated fields. These formats carry no mark of their own, so a file
// of another format yields no row rather than a refusal; a file whose money fields cannot be read is refused
// (result 11) as a whole.

namespace tavelorn::bank {

/// Statement reader of the layout with header "01,", items "02," and trailer "03,".
int baimpcie(const QString& path, StatementImport& import);
/// Statement reader of another bank that writes the layout of baimpcie.
int baimpoci(const QString& path, StatementImport& import);
/// Statement reader of the layout whose header "1," carries all figures, with items "2,".
int baimpcii(const QString& path, StatementImport& import);

} // namespace tavelorn::bank
