#pragma once

namespace tavelorn {

class StateActions;

/// The actions that open the window of a new document filled from the one whose state is written: its
/// invoice (UCTUJSERVIS), the follow-up document of the series that its unit names (STGENDOKL1) and a claim
/// (STREKLAMSZ). The state is written as soon as the window is shown; the user saves the new document there.
void registerFollowUpActions(StateActions& actions);

} // namespace tavelorn
