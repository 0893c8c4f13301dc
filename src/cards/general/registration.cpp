#include "cards/general/registration.h"

#include "cards/general/general_operation.h"
#include "cards/general/timed_steps.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

/// A state whose step is recorded in the window: written once the window is saved, refused when it is
/// closed; an order that is not there lets the step go on.
template <class Step>
void addStepAction(const QString& name) {
    stateActions().add(name, Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return Value(stkorvabase::vratvyst<Step>(call.document).value_or(true));
        });
    });
}

} // namespace

void registerGeneralOperation(Registry& names) {
    names.objectClass("stkorvaobecne", &createEntryWindow<stkorvaobecne>);
    names.objectClass("stkorvaqal", &createEntryWindow<stkorvaqal>);
    names.objectClass("stkorvasklad", &createEntryWindow<stkorvasklad>);
    addStepAction<stkorvaqal>("STKORVAQAL");
    addStepAction<stkorvasklad>("STKORVASKLAD");
}

} // namespace tavelorn
