#pragma once

namespace tavelorn {

class Registry;

/// The entry of an order's contact chip and hologram, and the state action that opens it.
void registerContactChip(Registry& names);

} // namespace tavelorn
