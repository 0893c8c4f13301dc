#pragma once

namespace tavelorn {

class Registry;

/// The editors of the fault and intervention types of service.
void registerServiceTypes(Registry& names);

} // namespace tavelorn
