#include "workflow/actions/windows/entry_windows.h"

#include "documents/details/description_windows.h"
#include "workflow/actions/state_action.h"
#include "workflow/actions/windows/service_descriptions.h"
#include "workflow/actions/windows/transport_times.h"

namespace tavelorn {

void registerEntryWindowActions(StateActions& actions) {
    // A window that does not come into being (no such document) lets the step go on, as a missing document
    // does.
    const std::pair<const char*, const char*> descriptions[]{
        {"STDOKLDESC", " "}, {"STDOKLDESA", "A"}, {"STDOKLDESB", "B"}};
    for (const auto& [name, type] : descriptions) {
        actions.add(name, Gate::None, [type](StateActionCall& call) {
            return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
                return Value(doplnpopisy::vratpopis(call.document, type, false).value_or(true));
            });
        });
    }
    // The technician's account of the state's work, with the time and travel it becomes items for. Saved,
    // the state is written as a service state; closed, it is refused.
    actions.add("STZDHSERVIS", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            const std::optional<bool> saved = doplnpopisyn::vratpopis(call.document, " ", false);
            if (!saved)
                return Value(true);
            return Value(*saved ? serviceStateResult : 0);
        });
    });
    const std::pair<const char*, const char*> transportSteps[]{{"STITNAKL", "N"}, {"STITVYKL", "V"}};
    for (const auto& [name, type] : transportSteps) {
        actions.add(name, Gate::FinishedForward, [type](StateActionCall& call) {
            return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
                return Value(stitcas::vratvyst(call.document, type, false).value_or(true));
            });
        });
    }
}

} // namespace tavelorn
