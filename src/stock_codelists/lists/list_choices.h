#pragma once

#include "platform/forms/lists/items.h"

namespace tavelorn {

/// What the currency combo of an item list offers: blank for the home currency, then the others.
Items currencyChoices();
/// What its location combo offers: blank for the user's own, then every location with its name.
Items locationChoices();

/// Under the right NEZAVIREJ of SY, a list of items beside an edited document picks into the document's
/// current item and stays open: the path of that item's code field, or empty while no document is being
/// edited or its current item has no code.
QString itemKeptOpenFor();
/// Brings forward the document whose item a list has just picked into.
void showEditedDocument();

} // namespace tavelorn
