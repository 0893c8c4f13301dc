#pragma once

namespace tavelorn {

class Registry;

/// Fills an empty registry with the whole program, and binds the database rules.
void registerAllModules(Registry& names);

} // namespace tavelorn
