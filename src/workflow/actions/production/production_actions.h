#pragma once

namespace tavelorn {

class StateActions;

/// The actions of a production order's states: the release of its items as they advance, STPOVOLENI,
/// STVYDEJKOMP, STPRIJEMVYR and STVYDEJZBOZI, and its route of mandatory states, STRIPR.
void registerProductionActions(StateActions& actions);

} // namespace tavelorn
