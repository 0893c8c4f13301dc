#pragma once

namespace tavelorn {

class Registry;

/// A part of registerCodeLists().
void registerPicking(Registry& names);

} // namespace tavelorn
