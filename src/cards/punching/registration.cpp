#include "cards/punching/registration.h"

#include "cards/punching/punching_windows.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

void registerPunching(Registry& names) {
    names.objectClass("stkorvaover", &createEntryWindow<stkorvaover>);
    names.objectClass("stkorvaovys", &createEntryWindow<stkorvaovys>);
    // A saved window lets the state be written, a closed one refuses it; an order that is not there lets the
    // step go on.
    stateActions().add("STKORVAOVER", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return Value(stkorvabase::vratvyst<stkorvaover>(call.document).value_or(true));
        });
    });
}

} // namespace tavelorn
