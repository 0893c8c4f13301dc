#pragma once

#include "core/context/unit.h"

#include <optional>

namespace tavelorn {

/// The order's product received into stock, its main line, not cancelled.
std::optional<Record> productLineOf(const Unit& unit, const DocumentNumber& order);

/// A product line short of the order's run is made up to it, what is not permitted or delivered expected,
/// so that the whole run can be received and dispatched.
void makeUpToRun(const Unit& unit, const Record& header);

} // namespace tavelorn
