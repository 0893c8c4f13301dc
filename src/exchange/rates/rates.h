#pragma once

namespace tavelorn {

class Registry;

/// The imports of the national bank's rate lists.
void registerRateLists(Registry& names);

} // namespace tavelorn
