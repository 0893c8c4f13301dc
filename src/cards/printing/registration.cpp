#include "cards/printing/registration.h"

#include "cards/printing/digital_print_window.h"
#include "cards/printing/drying_window.h"
#include "cards/printing/print_correction_window.h"
#include "cards/printing/print_shop_window.h"
#include "cards/printing/print_window.h"
#include "cards/printing/screen_window.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {

void registerPrinting(Registry& names) {
    names.objectClass("stkorvatisk", &createEntryWindow<stkorvatisk>);
    names.objectClass("stkorvaindigo", &createEntryWindow<stkorvaindigo>);
    names.objectClass("stkorvaoprtisk", &createEntryWindow<stkorvaoprtisk>);
    names.objectClass("stkorvauseni", &createEntryWindow<stkorvauseni>);
    // The state of a print pass is written only once the pass is saved; an order that is not there lets the
    // step go on.
    stateActions().add("STKORVATISK", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return Value(stkorvabase::vratvyst<stkorvatisk>(call.document).value_or(true));
        });
    });
    names.objectClass("stkorvantisk", &createEntryWindow<stkorvantisk>);
    // The state of a screen-printing run, likewise.
    names.objectClass("stkorvasito", &createEntryWindow<stkorvasito>);
    stateActions().add("STKORVASITO", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            return Value(stkorvabase::vratvyst<stkorvasito>(call.document).value_or(true));
        });
    });
}

} // namespace tavelorn
