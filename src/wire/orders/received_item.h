#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

/// `oppold1`: the item of a received order for wire material. The code is put together from the kind, the
/// diameter and the grade (rod) or winding (coils); the batch is chosen from what the item's location holds
/// or, left empty, stated in the material specification dialog. The save makes a missing card on the user's
/// word and keeps one live serial row with the batch text.
ItemLayout oppold1();

} // namespace tavelorn
