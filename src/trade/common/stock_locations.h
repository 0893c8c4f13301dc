#pragma once

#include "core/context/unit.h"

#include <functional>

namespace tavelorn {

/// Whether a location of the document's stock set may take its goods: it is not closed, and the user holds
/// LOKPRIST there.
std::function<bool(const Record&)> usableLocation(const Unit& unit);

} // namespace tavelorn
