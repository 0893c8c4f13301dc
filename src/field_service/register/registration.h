#pragma once

namespace tavelorn {

class Registry;

/// Registers the combined register `kelmservis` (name, module, unit).
void registerCombinedRegister(Registry& names);

} // namespace tavelorn
