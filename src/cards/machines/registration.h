#pragma once

namespace tavelorn {

class Registry;

/// The windows of GSM punching, screen and film making, freezing sheets and line 509.
void registerMachines(Registry& names);

} // namespace tavelorn
