/*
 * Declares the single entry point through which maintenance registers its commands.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerMaintenance(Registry& names);

} // namespace tavelorn
