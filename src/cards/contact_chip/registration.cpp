#include "cards/contact_chip/registration.h"

#include "cards/contact_chip/contact_chip_window.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

void registerContactChip(Registry& names) {
    names.objectClass("stkorvaatr", &createEntryWindow<stkorvaatr>);
    // The chip may be entered later, so the state is written whether the window was saved or closed, as a
    // service state; an order that is not there lets the step go on.
    stateActions().add("STKORVAATR", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return stkorvabase::vratvyst<stkorvaatr>(call.document) ? Value(serviceStateResult) : Value(true);
        });
    });
}

} // namespace tavelorn
