#pragma once

namespace tavelorn {

class Registry;

/// The selective exports and the exchange settings of code lists.
void registerExportSettings(Registry& names);

} // namespace tavelorn
