#pragma once

namespace tavelorn {

class Registry;

/// The material planning window `stkorvamat` and the production route planning `stkorvaplan`, each with the
/// state action that opens it for the order whose state is finished.
void registerPlanning(Registry& names);

} // namespace tavelorn
