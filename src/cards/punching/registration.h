#pragma once

namespace tavelorn {

class Registry;

/// The punching windows, and the state action that opens "Výsek" for the order whose state is finished.
void registerPunching(Registry& names);

} // namespace tavelorn
