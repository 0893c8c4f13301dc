#pragma once

namespace tavelorn {

class Registry;

/// The spot-tacking window, and the state action that opens it for the order whose state is finished.
void registerTacking(Registry& names);

} // namespace tavelorn
