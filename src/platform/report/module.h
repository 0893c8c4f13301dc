#pragma once

namespace tavelorn {

class Registry;

/// Lets formulas load and store layouts as tables: openLayout(path) gives the alias of its rows, and
/// saveLayout(alias, path) writes them back.
void registerReport(Registry& names);

} // namespace tavelorn
