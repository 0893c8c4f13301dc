#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// What contradicts the invariants of docs/books.md in the sets of this unit, one text each. It sums all rows
/// anew and shares no code with the rules or with the consistency tests. The ledger lines of productions,
/// travel orders and reversed work are left to those tests.
QStringList brokenInvariants(const Unit& sets);

} // namespace tavelorn
