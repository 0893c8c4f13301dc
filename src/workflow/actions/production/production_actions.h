#pragma once

namespace tavelorn {

class StateActions;

/// The release of a production order's items as its states advance: STPOVOLENI, STVYDEJKOMP, STPRIJEMVYR
/// and STVYDEJZBOZI.
void registerProductionActions(StateActions& actions);

} // namespace tavelorn
