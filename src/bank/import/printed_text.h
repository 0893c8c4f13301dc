#pragma once

#include "bank/import/statement_file.h"

namespace tavelorn::bank {

/// Reads a statement that the bank delivers as the text of its printed form: a head on every page, two lines
/// per item and a block of totals after a line of dots.
int baimpobm(const QString& path, StatementImport& import);

} // namespace tavelorn::bank
