#include "cards/printing/registration.h"

#include "cards/planning/plan_loading.h"
#include "cards/printing/digital_print_window.h"
#include "cards/printing/drying_window.h"
#include "cards/printing/print_correction_window.h"
#include "cards/printing/print_shop_window.h"
#include "cards/printing/print_window.h"
#include "cards/printing/screen_window.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

/// Whether the order's material plan has a side of its plastics drawn by the digital press: the workplace
/// digit, the hundreds of PORIDENT for the front and of LIDENT for the back, is 4 ("Indigo").
bool printsDigitally(const Record& header) {
    if (pageForProduct(header[sypohb::kodsest]) == PlanPage::Paper)
        return false;
    const int front = header[sypohb::porident].toInt();
    const int back = header[sypohb::lident];
    return front % 1000 / 100 == 4 || back % 1000 / 100 == 4;
}

} // namespace

void registerPrinting(Registry& names) {
    names.objectClass("stkorvatisk", &createEntryWindow<stkorvatisk>);
    names.objectClass("stkorvaindigo", &createEntryWindow<stkorvaindigo>);
    names.objectClass("stkorvaoprtisk", &createEntryWindow<stkorvaoprtisk>);
    names.objectClass("stkorvauseni", &createEntryWindow<stkorvauseni>);
    // The state of a print pass is written only once the pass is saved; an order that is not there lets the
    // step go on. An order whose plan prints it on the digital press is printed there, where its planned
    // sheets wait: the offset press would find none of them.
    stateActions().add("STKORVATISK", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument& document) {
            const std::optional<bool> saved = printsDigitally(document.header)
                                                  ? stkorvabase::vratvyst<stkorvaindigo>(call.document)
                                                  : stkorvabase::vratvyst<stkorvatisk>(call.document);
            return Value(saved.value_or(true));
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
