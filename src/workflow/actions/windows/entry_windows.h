#pragma once

namespace tavelorn {

class StateActions;

/// The actions whose work is one modal entry window on the document: its supplementary descriptions, and the
/// loading and unloading times of a transport.
void registerEntryWindowActions(StateActions& actions);

} // namespace tavelorn
