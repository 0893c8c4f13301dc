#include "cards/batches/registration.h"

#include "cards/batches/batch_entry.h"
#include "cards/batches/personalisation_issue.h"
#include "handles/sypohb.h"
#include "workflow/actions/production/release.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

/// Releases for issue the items of the order that goes on, all but the product first, whenever the state
/// being written is one of the unit's.
void releaseForState(const Unit& unit, const DocumentNumber& order, const QString& state) {
    POVOLDOKLPOL(unit, order, "!HLAV", ReleaseState{state, ".T."});
    POVOLDOKLPOL(unit, order, "HLAV", ReleaseState{state, ".T."});
}

/// Opens the window of an order at its state and waits. A window that split the run off into a new order
/// answers so, and the state moves onto that order. Where the state `releases`, the items of the order that
/// goes on are released whatever the window answered, also when it was closed without saving: the closed
/// window refuses the state by its answer alone. An order that is not there lets the step go on.
template <class Entry, bool releases>
Value openSplittingWindow(StateActionCall& call) {
    return inDocumentFrame(call.document, true, [&](const ActionDocument& document) {
        const std::shared_ptr<Entry> window = Window::create<Entry>(EntryCall{"_okno", call.document, {}});
        if (!window)
            return Value(true);
        const Value result = window->showModal();
        DocumentNumber goesOn = call.document;
        if (outcomeOf(result) == ActionOutcome::WriteHeldDocument) {
            goesOn = window->dokldata()[sypohb::doklad];
            if (call.change)
                call.change->pohbdata = window->dokldata();
        }
        if (releases)
            releaseForState(document.unit, goesOn, call.instav);
        return result;
    });
}

} // namespace

void registerBatches() {
    stateActions().add("STKORVADATA1", Gate::FinishedForward, &openSplittingWindow<stkorvadata1, false>);
    stateActions().add("STKORVADATA2", Gate::FinishedForward, &openSplittingWindow<stkorvadata2, true>);
}

} // namespace tavelorn
