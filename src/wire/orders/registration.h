#pragma once

namespace tavelorn {

class Registry;

/// The order items of wire material and the material specification dialog.
void registerWireOrders(Registry& names);

} // namespace tavelorn
