#pragma once

namespace tavelorn {

class Registry;

/// The editors of messages, menus, rights, grid views and additional properties.
void registerDefinitions(Registry& names);

} // namespace tavelorn
