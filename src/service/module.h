/*
 * Declares the service registration; a forward-declared Registry suffices for the reference.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerService(Registry& names);

} // namespace tavelorn
