#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

/// The component window of a simple assembly (`jmpol01`): a component leaves the document's location, or
/// in a dismantling comes back into it at its reference price.
ItemLayout jmpol01();

} // namespace tavelorn
