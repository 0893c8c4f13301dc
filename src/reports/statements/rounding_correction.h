#pragma once

#include "platform/values/decimal.h"

#include <vector>

namespace tavelorn {

class Record;
class StatementCells;

/// Moves single units between the rounded parts of each total so that the total equals the sum of its parts.
/// `exact` holds the cells before rounding, `scale` turns them into counts of the rounding unit, and
/// `totals` are the total rows in descending order of level and total row, so that a subtotal adjusted as
/// a part is then balanced against its own parts. Parts marked "Bez korekce" never change.
void correctRounding(StatementCells& rounded, const StatementCells& exact, Decimal scale,
                     const std::vector<Record>& totals);

} // namespace tavelorn
