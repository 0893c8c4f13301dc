#include "workflow/actions/service/follow_up_actions.h"

#include "core/access/rights.h"
#include "core/context/unit.h"
#include "documents/filling/follow_up.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

/// The series of the follow-up document that the unit names in SMODUL1 and SJEDN1; empty unless both name a
/// unit of the firm.
QString followUpSeries(const Unit& unit) {
    const RightPlace place = placeOf(unit);
    const QString module = upper(IsprisText("SMODUL1", place).trimmed());
    const QString number = IsprisText("SJEDN1", place).trimmed();
    if (module.isEmpty() || number.isEmpty() || !Unit::find(unit.firm(), module, number))
        return {};
    return module + number;
}

} // namespace

void registerFollowUpActions(StateActions& actions) {
    // A service document is invoiced as its register's button does; the routine lies in a lower layer. No
    // invoice chosen, or none that may be opened, still lets the state be written.
    actions.add("UCTUJSERVIS", Gate::None, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            registry().call("UCTUJSERVIS", {call.document.text()});
            return Value(true);
        });
    });
    // A new document of that series being written already is left as it is: it follows another document.
    actions.add("STGENDOKL1", Gate::None, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument& document) {
            const QString series = followUpSeries(document.unit);
            if (!series.isEmpty() && !Window::named(series + "00000000"))
                GENDOKLAD({.source = call.document, .kind = "VY", .series = series});
            return Value(true);
        });
    });
    actions.add("STREKLAMSZ", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, true, [&](const ActionDocument&) {
            GENDOKLAD({.source = call.document, .kind = "SZ"});
            return Value(true);
        });
    });
}

} // namespace tavelorn
