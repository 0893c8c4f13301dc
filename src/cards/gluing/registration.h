#pragma once

namespace tavelorn {

class Registry;

/// The gluing windows, which the plant opens from its menu rows.
void registerGluing(Registry& names);

} // namespace tavelorn
