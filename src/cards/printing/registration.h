#pragma once

namespace tavelorn {

class Registry;

/// The print shop's entry windows, from the presses to the drying of sheets and the correction of what was
/// recorded, and the state action that opens the offset print window.
void registerPrinting(Registry& names);

} // namespace tavelorn
