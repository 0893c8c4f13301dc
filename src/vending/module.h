#pragma once

namespace tavelorn {

class Registry;

/// The operation of vending machines: the route statements.
void registerVending(Registry& names);

} // namespace tavelorn
