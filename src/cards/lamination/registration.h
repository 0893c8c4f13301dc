#pragma once

namespace tavelorn {

class Registry;

/// The lamination window, which the plant opens from its menu rows.
void registerLamination(Registry& names);

} // namespace tavelorn
