#pragma once

namespace tavelorn {

class Registry;

/// The routines that filling a document offers to formulas.
void registerFilling(Registry& names);

} // namespace tavelorn
