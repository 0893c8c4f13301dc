#include "field_service/consumption/registration.h"

#include "field_service/consumption/consumption_window.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

void registerConsumption(Registry& names) {
    // The state being entered is not needed: the reason keeps the state that the document is leaving.
    names.routine("VRATKELMVYR", [](const QString& document, const QString& /*state*/) {
        const std::optional<bool> saved = stkelmvyr::vratpols(DocumentNumber(document.trimmed()));
        return saved ? Value(*saved ? serviceStateResult : 0) : Value(true);
    });
}

} // namespace tavelorn
