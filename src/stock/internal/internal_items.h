#pragma once

#include "documents/framework/item_layout.h"

namespace tavelorn {

/// The item window of an internal document (`idpol01`). A receipt's goods are valued by their total price,
/// an issue's by their unit price; the other of the two follows.
ItemLayout idpol01();

} // namespace tavelorn
