#pragma once

namespace tavelorn {

class Registry;

/// The windows that move an order's stock: the usable waste it gives back, the cards issued from
/// overproduction, and the additional issue of cards with its state action.
void registerCardStock(Registry& names);

} // namespace tavelorn
