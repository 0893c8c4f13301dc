/*
 * Declares the one call that enters the bank's names in the registry.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerBank(Registry& names);

} // namespace tavelorn
