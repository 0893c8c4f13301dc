/*
 * Declares the function that enters the shell's names in a Registry.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerShell(Registry& names);

} // namespace tavelorn
