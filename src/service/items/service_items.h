#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

// The item windows of service interventions and claims; their items are requests (`SKPZHB`), each invoiced by
// the intervention type in its `skp`.

/// The priced item (`szpol01`), which every service unit without a layout of its own gets: a new item follows
/// the document's intervention type where that type is invoiced.
ItemLayout szpol01();
/// The item without prices (`szpols1`): what was used or done, the invoicing type and a comment on the part
/// on the first page; a code that the price engine cannot price is taken at 1.
ItemLayout szpols1();

/// Registers the item windows and the invoicing-type combo `szpolskp` that they place.
void registerServiceItems(Registry& names);

} // namespace tavelorn
