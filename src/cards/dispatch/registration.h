#pragma once

namespace tavelorn {

class Registry;

/// The finished run: the output check, the dispatch of the cards, and the state actions that release the
/// order's material and hand the run over to the received order.
void registerDispatch(Registry& names);

} // namespace tavelorn
