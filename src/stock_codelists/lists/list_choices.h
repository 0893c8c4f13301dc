#pragma once

#include "platform/forms/lists/items.h"

namespace tavelorn {

/// What the currency combo of an item list offers: blank for the home currency, then the others.
Items currencyChoices();
/// What its location combo offers: blank for the user's own, then every location with its name.
Items locationChoices();

} // namespace tavelorn
