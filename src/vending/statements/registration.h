/*
 * Declares one registration function, whose reference parameter needs Registry only
 * forward-declared.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerRouteStatements(Registry& names);

} // namespace tavelorn
