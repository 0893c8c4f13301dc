#pragma once

namespace tavelorn {

class Registry;

/// The month-end spreading of the plant: its overhead costs and its offset inks onto the production orders.
void registerSpreading(Registry& names);

} // namespace tavelorn
