#include "documents/filling/follow_up.h"

#include "core/context/session.h"
#include "documents/framework/basedoklad.h"
#include "handles/syjedn.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/dialogs/value_pick.h"
#include "ui/launchers/launchers.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

std::vector<Value> argumentsOf(const FollowUp& plan, const FollowUpRequest& request, const QString& caller) {
    const QString& kind = request.kind;
    // A window made under a name is the caller's to fill and save or show; no register of a window that asked
    // for it is re-positioned on its closing. The source's lock does not hang on this: the window holds it.
    const QString calling = request.underName ? QString() : caller;
    if (kind == u"RE")
        return {plan.module, plan.unit, 0, plan.import, calling};
    if (kind == u"ST")
        return {plan.module, plan.unit, 0, plan.import, ""};
    const bool withoutCaller = !request.underName && (kind == u"DL" || kind == u"DO");
    return {plan.module,    plan.unit, 0, 0, false, plan.receipt, plan.import, withoutCaller ? "" : calling,
            plan.creditNote};
}

/// "Výběr typu fakturace": the units of the series that a unit may invoice into.
QString chooseInvoicingSeries(const QStringList& offered) {
    Cursor units = openTable(syjedn::table, "jednno");
    units.setTest([offered](const Record& unit) {
        return offered.contains(unit[syjedn::modul] + unit[syjedn::jednno]);
    });
    const std::optional<Record> chosen = vyberzcisl::chooseRow(
        std::move(units), {.fields = {"MODUL", "JEDNNO", "NAZEV"}, .title = "Výběr typu fakturace"});
    return chosen ? (*chosen)[syjedn::modul] + (*chosen)[syjedn::jednno] : QString();
}

} // namespace

std::shared_ptr<Window> GENDOKLAD(const FollowUpRequest& asked, const QString& calling) {
    Database& firm = session().firm();
    FollowUpRequest request = asked;
    if (!request.chooseSeries)
        request.chooseSeries = &chooseInvoicingSeries;
    const std::optional<FollowUp> plan = planFollowUp(firm, request);
    if (!plan)
        return nullptr;
    if (plan->alreadyOpen) {
        const std::shared_ptr<Window> open = Window::named(plan->publicName);
        open->show();
        return open;
    }
    auto unlock = qScopeGuard([&] { releaseSource(firm, *plan); });
    std::vector<Value> arguments = argumentsOf(*plan, request, calling);
    std::shared_ptr<Window> window;
    if (request.underName) {
        arguments.insert(arguments.begin(), plan->publicName);
        window = Window::from(registry().create(plan->windowClass, std::move(arguments)));
    } else {
        window = showNamedWindow(plan->publicName, plan->windowClass, std::move(arguments));
    }
    if (!window)
        return nullptr;
    unlock.dismiss();
    // The source stays locked while its invoice is written and is let go however the window closes, so that
    // an invoice abandoned unsaved, or saved without the source's items, leaves nobody unable to change it.
    if (auto* document = dynamic_cast<basedoklad*>(window.get()); document && plan->lockedSource)
        document->holdSourceLock(plan->import);
    return window;
}

} // namespace tavelorn
