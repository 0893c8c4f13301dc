#include "cards/stock/registration.h"

#include "cards/stock/additional_issue.h"
#include "cards/stock/overproduction_issue.h"
#include "cards/stock/waste_receipt.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

void registerCardStock(Registry& names) {
    names.objectClass("stkorvaprijodp", &createEntryWindow<stkorvaprijodp>);
    names.objectClass("stkorvanadpvyd", &createEntryWindow<stkorvanadpvyd>);
    // The cards issued, the state is written in service mode, so that the order's rules let it stand
    // outside the order of its states; closed, it is refused. An order that is not there lets the step go on.
    stateActions().add("STKORVADATA3", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            const std::optional<bool> saved = stkorvabase::vratvyst<stkorvadata3>(call.document);
            if (!saved)
                return Value(true);
            return *saved ? Value(serviceStateResult) : Value(false);
        });
    });
}

} // namespace tavelorn
