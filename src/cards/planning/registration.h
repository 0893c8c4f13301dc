#pragma once

namespace tavelorn {

class Registry;

/// The production route planning, and the state action that opens it for the order whose state is finished.
void registerPlanning(Registry& names);

} // namespace tavelorn
