#pragma once

namespace tavelorn {

class Registry;

/// The card plant's production: the entry windows in which the shop floor records each operation of a
/// production order, and the state actions that open them.
void registerCards(Registry& names);

} // namespace tavelorn
