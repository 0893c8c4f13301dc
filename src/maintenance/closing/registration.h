#pragma once

namespace tavelorn {

class Registry;

/// The routines of the year closing, by the names that the closing window and the formulas of the registry
/// call them.
void registerClosing(Registry& names);

} // namespace tavelorn
