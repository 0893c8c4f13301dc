#pragma once

#include "bank/import/statement_file.h"

// Statements written as MT940 customer statement messages: tagged text lines. Each statement of the unit's
// account must end in its closing balance (field 62); a file that ends inside one is refused (result 11), so
// that a cut file never gives part of a statement.

namespace tavelorn::bank {

/// Statement reader that takes the turnover lines (field 61) alone.
int baimpcso(const QString& path, StatementImport& import);
/// Statement reader that takes each turnover line with the information lines after it.
int baimpsta(const QString& path, StatementImport& import);

} // namespace tavelorn::bank
