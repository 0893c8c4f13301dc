#pragma once

namespace tavelorn {

class Registry;

/// The windows of a vending machine's description: its settings, menu and placement.
void registerMachineWindows(Registry& names);

} // namespace tavelorn
