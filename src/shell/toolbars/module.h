#pragma once

namespace tavelorn {

class Registry;

/// A part of registerShell().
void registerToolbars(Registry& names);

} // namespace tavelorn
