#pragma once

namespace tavelorn {

class Registry;

/// The assembly of the offset printing plates.
void registerAssembly(Registry& names);

} // namespace tavelorn
