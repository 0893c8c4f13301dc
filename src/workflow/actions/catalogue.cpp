#include "workflow/actions/catalogue.h"

#include "workflow/actions/items/item_actions.h"
#include "workflow/actions/production/production_actions.h"
#include "workflow/actions/service/device_actions.h"
#include "workflow/actions/service/follow_up_actions.h"
#include "workflow/actions/service/header_entry.h"
#include "workflow/actions/state_action.h"
#include "workflow/actions/windows/entry_windows.h"
#include "workflow/actions/work/work_actions.h"

namespace tavelorn {

void registerStateActions(StateActions& actions) {
    registerEntryWindowActions(actions);
    registerWorkActions(actions);
    registerItemActions(actions);
    registerProductionActions(actions);
    registerDeviceActions(actions);
    registerFollowUpActions(actions);
    registerHeaderEntryActions(actions);
    // The items of a service document entered in the window of a higher layer; a missing document refuses.
    actions.add("STZADEJPOL", Gate::Finished, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument&) {
            return registry().call("VRATPOLS", {call.document.text(), call.instav});
        });
    });
    // The material consumed at a finished state, in the service firm's window; leaving it refuses the state.
    actions.add("STKELMVYR", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return registry().call("VRATKELMVYR", {call.document.text(), call.instav});
        });
    });
}

} // namespace tavelorn
