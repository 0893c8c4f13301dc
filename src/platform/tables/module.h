#pragma once

namespace tavelorn {

class Registry;

/// Lets formulas see the work areas, and gives them the row functions: EOF(), SEEK(), RECNO() and the rest.
void registerTables(Registry& names);

} // namespace tavelorn
