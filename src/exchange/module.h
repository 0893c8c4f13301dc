#pragma once

namespace tavelorn {

class Registry;

/// Exchange with other installations and outside programs: documents by file, export settings, rate lists,
/// retail files.
void registerExchange(Registry& names);

} // namespace tavelorn
