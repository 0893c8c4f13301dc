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
/// The intervention's item with a surcharge a piece (`szpols4`), which its net price carries.
ItemLayout szpols4();

/// The priced item with the date and the work done (`szpolk1`), which logs that work into the document's
/// work text, a line per date and creator.
ItemLayout szpolk1();
/// The transport item (`szpoli1`): the price page, and first the requests with the expected time and its
/// tolerance; its breakdown holds the addresses.
ItemLayout szpoli1();

/// Registers the item windows and the invoicing-type combo `szpolskp` that they place.
void registerServiceItems(Registry& names);

} // namespace tavelorn
