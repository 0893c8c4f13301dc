#pragma once

namespace tavelorn {

class Registry;

/// The windows of stamping onto cards, which the plant opens from its menu rows.
void registerStamping(Registry& names);

} // namespace tavelorn
