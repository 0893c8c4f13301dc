#include "workflow/actions/items/item_actions.h"

#include "workflow/actions/items/carrier_order.h"
#include "workflow/actions/items/delivery_check.h"
#include "workflow/actions/items/item_print.h"
#include "workflow/actions/items/item_windows.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

void registerItemActions(StateActions& actions) {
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
            return Value(STITOV01(document.unit, document.header));
        });
    });
}

} // namespace tavelorn
