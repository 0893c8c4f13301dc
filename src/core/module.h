/*
 * Declares the one call that registers the core routines for formulas.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerCore(Registry& names);

} // namespace tavelorn
