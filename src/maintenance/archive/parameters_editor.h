#pragma once

namespace tavelorn {

class Registry;

/// The editor `syared` of the outside archivers in MAIN\SYARCH00.
void registerArchiveParameters(Registry& names);

} // namespace tavelorn
