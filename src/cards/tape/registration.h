#pragma once

namespace tavelorn {

class Registry;

/// The window of laying magnetic tape onto overlay sheets, which the plant opens from its menu row.
void registerTapeLaying(Registry& names);

} // namespace tavelorn
