#pragma once

namespace tavelorn {

class Registry;

/// Binds the database rules to their tables, for every firm of this process.
void registerRules(Registry& names);

} // namespace tavelorn
