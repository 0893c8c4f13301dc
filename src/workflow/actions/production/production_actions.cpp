#include "workflow/actions/production/production_actions.h"

#include "workflow/actions/production/release.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/route_editor.h"

namespace tavelorn {
namespace {

/// A release tested against the state being written. Only STPOVOLENI lets the release decide whether the
/// state is written; the others let it be written whatever could be released, or when the order is missing.
void addRelease(StateActions& actions, const QString& name, const QString& items, const QString& state) {
    actions.add(name, Gate::FinishedForward, [items, state](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument& document) {
            POVOLDOKLPOL(document.unit, call.document, items, ReleaseState{call.instav, state});
            return Value(true);
        });
    });
}

} // namespace

void registerProductionActions(StateActions& actions) {
    // Every item, provided the document's own state is one of the unit's.
    actions.add("STPOVOLENI", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            return Value(POVOLDOKLPOL(document.unit, call.document, QString(), ReleaseState{}));
        });
    });
    addRelease(actions, "STVYDEJKOMP", "!HLAV", "PRUBVYD");
    addRelease(actions, "STVYDEJZBOZI", "TYP == \"SK\" .AND. !HLAV", "PRUBVYD");
    addRelease(actions, "STPRIJEMVYR", "HLAV", "POVYD .AND. POPRIJ");
    // The user sets the order's route of mandatory states; the state is written once it is confirmed, and
    // never for an order that is not there.
    actions.add("STRIPR", Gate::None, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            return Value(setRoute(document.unit, call.document));
        });
    });
}

} // namespace tavelorn
