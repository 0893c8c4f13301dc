#pragma once

namespace tavelorn {

class Registry;

/// The chip check window, which the plant opens from its menu rows.
void registerChipCheck(Registry& names);

} // namespace tavelorn
