/*
 * Declares the call that enters the grids' names in a Registry.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerGrids(Registry& names);

} // namespace tavelorn
