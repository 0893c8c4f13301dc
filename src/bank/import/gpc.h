#pragma once

#include "bank/import/statement_file.h"

// The GPC statements of Czech banks: records of 128 characters, a "074" record per statement and a "075"
// record per line, read by one reader in five variants that differ in the order of the account's digits,
// where the counter-account's bank code sits, which dates the rows get and what is done after the lines.

namespace tavelorn::bank {

/// GPC of the bank with the account digits reordered; moves the unit's last statement date itself after an
/// empty reading that fits the unit.
int baimpkmb(const QString& path, StatementImport& import);
/// GPC with the account as written and the bank code in positions 5-8 of the constant symbol.
int baimpabo(const QString& path, StatementImport& import);
/// GPC whose previous-statement date holds only when the statement ends on the unit's balance and repeats a
/// transaction the unit has.
int baimpocs(const QString& path, StatementImport& import);
/// GPC with the line's own date, also in records separated by LF alone.
int baimpoib(const QString& path, StatementImport& import);
/// GPC with the line's own date and a closing row of 0 per statement.
int baimpokb(const QString& path, StatementImport& import);

} // namespace tavelorn::bank
