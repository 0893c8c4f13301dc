#pragma once

namespace tavelorn {

class Registry;

/// The check of incomplete production.
void registerProductionCheck(Registry& names);

} // namespace tavelorn
