/*
 * Declares the entry point that registers the names of the trade module.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerTrade(Registry& names);

} // namespace tavelorn
