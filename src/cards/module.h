#pragma once

namespace tavelorn {

class Registry;

/// The card plant's recording of the operations of its production orders.
void registerCards(Registry& names);

} // namespace tavelorn
