#include "cards/tacking/registration.h"

#include "cards/tacking/spot_tacking_window.h"
#include "cards/tacking/tacking_window.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

/// The window takes no task recipient.
Value createTacking(const QString& name, const std::optional<Value>& doklad) {
    return createEntryWindow<stkorvamagp>(name, doklad, std::nullopt);
}

} // namespace

void registerTacking(Registry& names) {
    names.objectClass("stkorvamagp", &createTacking);
    names.objectClass("stkorvabodo", &createEntryWindow<stkorvabodo>);
    // A saved window lets the state be written, a closed one refuses it; an order that is not there lets the
    // step go on.
    stateActions().add("STKORVAMAGP", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return Value(stkorvabase::vratvyst<stkorvamagp>(call.document).value_or(true));
        });
    });
}

} // namespace tavelorn
