#pragma once

namespace tavelorn {

class Registry;

/// The print shop's entry windows and the state action that opens the offset print window.
void registerPrinting(Registry& names);

} // namespace tavelorn
