#pragma once

#include "platform/values/decimal.h"

#include <QString>

#include <vector>

namespace tavelorn {

class Array;

/// The name of the public matrix of the latest statement, which layouts print.
inline const QString statementMatrixName = "gUcVykaz";

/// Computes the statement `code` from the account totals that are selected, into a new public matrix of its
/// rows and columns, each cell a count of the statement's rounding unit. A code without a definition leaves
/// the earlier matrix as it is; answers whether there was one.
bool computeStatement(const QString& code);

/// The public matrix; throws Error when there is none or it is smaller than `rows` by `columns`.
Array& statementMatrix(int rows, int columns);

/// The amount that a definition line's processing kind makes of its amount, added to its cell.
Decimal processedAmount(int kind, Decimal amount);

} // namespace tavelorn
