/*
 * Declares a registration function against a forward-declared Registry, needing no other header.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerStock(Registry& names);

} // namespace tavelorn
