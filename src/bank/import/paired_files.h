#pragma once

#include "bank/import/statement_file.h"

// Banks that deliver a statement as two files: a balance file with a line per account statement, whose key
// picks the lines of the unit's statement out of a turnover file that holds the lines of many statements.
// Neither format can be told by its content, so neither reader refuses a file as foreign (11); a pair without
// the unit's account gives IMPORT 12 and no rows. The bank's files are read, never changed or removed.

namespace tavelorn::bank {

/// "AUSZUG.TXT" (balances) and "UMSATZ.TXT" (turnovers), comma-separated, in the folder of the chosen file.
int baimpcob(const QString& path, StatementImport& import);
/// name.SAL (balances) and name.VYP (turnovers), fields at fixed positions, beside the chosen file of the
/// pair.
int baimpgec(const QString& path, StatementImport& import);

} // namespace tavelorn::bank
