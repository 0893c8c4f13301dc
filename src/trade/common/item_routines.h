#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// `KCENYPOL`: the line amounts of the item open in the item window of the document `inobj` (its window or
/// public name), worked out again from its quantity, price, discount and VAT code. The quantity takes the
/// sign of the item's sides: negative where the stock side differs from the accounting side.
bool KCENYPOL(const Value& inobj);

/// `PLNQFNSKPKOD`: makes sure the partner codes of the stock cards hold each card's own code, its bar code
/// and its supplier's code, adding those that are missing.
bool PLNQFNSKPKOD();

} // namespace tavelorn
