#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

/// `ovpold1`: the item of an issued order for wire material. Each kind has a panel of its own from which the
/// code, the card's name and the batch text are built; a negative quantity makes the item an issue, and the
/// item names the plant that receives the finished or pre-drawn wire (CILLOK).
ItemLayout ovpold1();

} // namespace tavelorn
