#pragma once

namespace tavelorn {

class Registry;

/// The window of an operation that has no window of its own.
void registerGeneralOperation(Registry& names);

} // namespace tavelorn
