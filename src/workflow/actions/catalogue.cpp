#include "workflow/actions/catalogue.h"

#include "workflow/actions/items/carrier_order.h"
#include "workflow/actions/items/delivery_check.h"
#include "workflow/actions/items/item_print.h"
#include "workflow/actions/items/item_windows.h"
#include "workflow/actions/state_action.h"
#include "workflow/actions/windows/entry_windows.h"
#include "workflow/actions/work/work_actions.h"

namespace tavelorn {
namespace {

/// The actions that belong to the service and production modules and to one customer's card production,
/// which this version does not have yet, with the gates they will have.
const std::pair<const char*, Gate> notBuilt[]{
    {"UCTUJSERVIS", Gate::None},
    {"STGENDOKL1", Gate::None},
    {"STREKLAMSZ", Gate::FinishedForward},
    {"STRIPR", Gate::None},
    {"STPOVOLENI", Gate::FinishedForward},
    {"STVYDEJKOMP", Gate::FinishedForward},
    {"STPRIJEMVYR", Gate::FinishedForward},
    {"STVYDEJZBOZI", Gate::FinishedForward},
    {"STZADEJPOL", Gate::Finished},
    {"STZADEJHLAV", Gate::Finished},
    {"STZADEJPHLAV", Gate::Finished},
    {"STUKONCIDOKL", Gate::Finished},
    {"STNAPLNLDAT", Gate::Finished},
    {"STAKTPOC", Gate::Finished},
    {"STKONTRZODP", Gate::Finished},
    {"STEXPORT", Gate::Finished},
    {"STKELMVYR", Gate::FinishedForward},
    {"STZDHSERVIS", Gate::FinishedForward},
    {"STKORVAPLAN", Gate::FinishedForward},
    {"STKORVADATA1", Gate::FinishedForward},
    {"STKORVADATA2", Gate::FinishedForward},
    {"STKORVADATA3", Gate::FinishedForward},
    {"STKORVAMAT", Gate::FinishedForward},
    {"STKORVAATR", Gate::FinishedForward},
    {"STKORVATISK", Gate::FinishedForward},
    {"STKORVASITO", Gate::FinishedForward},
    {"STKORVAMAGP", Gate::FinishedForward},
    {"STKORVAOVER", Gate::FinishedForward},
    {"STKORVAQAL", Gate::FinishedForward},
    {"STKORVASKLAD", Gate::FinishedForward},
    {"STKORVAVYDEJ", Gate::FinishedForward},
    {"STKORVADATPRIJ", Gate::FinishedForward},
    {"STKORVAVYDPL", Gate::FinishedForward},
    {"STKORVAVYDOVR", Gate::FinishedForward},
    {"STKORVAEXPED", Gate::FinishedForward},
};

} // namespace

void registerStateActions(StateActions& actions) {
    registerEntryWindowActions(actions);
    registerWorkActions(actions);
    // Without its document the check cannot be made, and an unchecked document must not pass as delivered.
    actions.add("STKONTRDOD", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            return Value(STKONTRDOD(document.unit, call.document));
        });
    });
    // The item windows let the step go on when they do not come into being, but a document that the action
    // cannot find refuses it.
    actions.add("STNAPLNSKP", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument&) {
            return Value(ItemListWindow::answerOf<nastavskp>(call.document).value_or(true));
        });
    });
    actions.add("STPRIJCENY", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument&) {
            return Value(nastavprijceny::vratplneni(call.document).value_or(true));
        });
    });
    actions.add("STTISKZDH", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument& document) {
            return Value(STTISKZDH(document.unit, call.document));
        });
    });
    actions.add("STITOV01", Gate::None, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [](const ActionDocument& document) {
            return Value(STITOV01(document.header));
        });
    });
    for (const auto& [name, gate] : notBuilt)
        actions.addNotBuilt(name, gate);
}

} // namespace tavelorn
