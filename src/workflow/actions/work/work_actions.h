#pragma once

namespace tavelorn {

class StateActions;

/// The actions that record the work done on a document at a state, and the group actions that ask once for
/// what a bulk change spreads over its documents.
void registerWorkActions(StateActions& actions);

} // namespace tavelorn
