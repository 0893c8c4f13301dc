#include "cards/planning/registration.h"

#include "cards/planning/material_window.h"
#include "cards/planning/route_window.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

void registerPlanning(Registry& names) {
    names.objectClass("stkorvamat", &createEntryWindow<stkorvamat>);
    // A saved plan lets the state be written, for the new order when the save planned one; a closed window
    // refuses it; an order that is not there lets the step go on.
    stateActions().add("STKORVAMAT", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true,
                               [&](const ActionDocument&) { return stkorvamat::planFor(call); });
    });
    names.objectClass("stkorvaplan", &createEntryWindow<stkorvaplan>);
    // The state is written once the route is saved; a closed window refuses it, and an order that is not
    // there lets the step go on.
    stateActions().add("STKORVAPLAN", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return Value(stkorvabase::vratvyst<stkorvaplan>(call.document).value_or(true));
        });
    });
}

} // namespace tavelorn
