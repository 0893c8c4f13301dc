#pragma once

namespace tavelorn {

class Registry;

/// The serviced devices with their components and prices, competitors' equipment and the service states.
void registerServiceDevices(Registry& names);

} // namespace tavelorn
