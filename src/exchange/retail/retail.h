#pragma once

namespace tavelorn {

class Registry;

/// The files for the outside retail stock program, and the item of a group that a formula may ask for.
void registerRetailExport(Registry& names);

} // namespace tavelorn
