#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

/// The item window of a production order (`vypol01`): a component, cost line or received part with its
/// price, what its location holds for it and how much of it is delivered.
ItemLayout vypol01();
/// The same without prices (`vypols1`).
ItemLayout vypols1();
/// Without prices, a received part valued by the code of another item and, under VRATVADNE, a defective
/// part returned against the component that was issued for it (`vypols2`).
ItemLayout vypols2();
/// The controls that only these windows place: the valuation code of a received part (`vypolakod`).
void registerProductionItemControls();

} // namespace tavelorn
