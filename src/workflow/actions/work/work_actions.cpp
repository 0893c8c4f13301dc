/*
 * Binds four action names to two routines, each made for a quantity or a price. The group routine
 * opens the window without a document, which fills the shared spread values; the state routine
 * runs for one document, takes its share from them and hands it to the window.
 */
#include "workflow/actions/work/work_actions.h"

#include "handles/sypohb.h"
#include "workflow/actions/work/work_windows.h"

namespace tavelorn {
namespace {

StateActionRoutine recordsWork(WorkMeasure measure) {
    return [measure](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            // With nothing spread the window gets no code and amount 0, so it asks the user.
            const std::optional<WorkShare> share =
                takeShare(spreadValues(), measure, document.header[sypohb::kssest]);
            const std::optional<bool> saved =
                workwindow::vratvykon(measure, call.document, call.instav, share ? share->vykon : QString(),
                                      share ? share->amount : 0);
            // Only a window closed without saving gives false; one that did not open counts as
            // done.
            return Value(saved.value_or(true));
        });
    };
}

GroupActionRoutine asksForWork(WorkMeasure measure) {
    return [measure](const Decimal& stMnoz) { workwindow::vratvykon(measure, {}, {}, {}, 0, stMnoz); };
}

} // namespace

void registerWorkActions(StateActions& actions) {
    actions.add("STNAPLNVYKON", Gate::FinishedForward, recordsWork(WorkMeasure::Quantity));
    actions.add("STNAPLNVYKCENU", Gate::FinishedForward, recordsWork(WorkMeasure::Price));
    actions.addGroup("STNAPLNSKUPVYKON", asksForWork(WorkMeasure::Quantity));
    actions.addGroup("STNAPLNSKUPVYKCENU", asksForWork(WorkMeasure::Price));
}

} // namespace tavelorn
