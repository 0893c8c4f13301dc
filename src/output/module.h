#pragma once

namespace tavelorn {

class Registry;

/// The functions that layouts call while they print.
void registerOutput(Registry& names);

} // namespace tavelorn
