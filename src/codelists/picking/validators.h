#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Whether a stock location exists and the annual stock-taking has not closed it.
bool OVERSKLOK(const Unit& unit, const QString& location);

// The ranges of a register's filter. An empty bound takes the other one's value, and a refusal says why.

/// The bound that is being left must be the number of some document.
bool V_CISLA(const Unit& unit, Decimal& lower, Decimal& upper, bool leavingUpper);
bool V_DATA(Date& lower, Date& upper);

} // namespace tavelorn
