#pragma once

#include "core/context/unit.h"
#include "core/writes/write_back.h"

namespace tavelorn {

/// Takes back what a stored stock request has delivered beyond `quantity`, its newest deliveries first, and
/// the same of a transfer's twin, the receipt first: so that the request can be lowered in place where
/// cancelling it would take back a receipt whose goods have partly gone on. What a receipt gives back is what
/// is left of its layers. The deliveries change together or not at all; the result says why not.
SaveResult lowerDeliveriesTo(const Unit& unit, const Record& request, Decimal quantity);

} // namespace tavelorn
