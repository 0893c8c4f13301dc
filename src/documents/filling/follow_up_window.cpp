#include "documents/filling/follow_up.h"

#include "core/context/session.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/launchers/launchers.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

std::vector<Value> argumentsOf(const FollowUp& plan, const FollowUpRequest& request, const QString& calling) {
    const QString& kind = request.kind;
    if (kind == u"RE")
        return {plan.module, plan.unit, 0, plan.import, calling};
    if (kind == u"ST")
        return {plan.module, plan.unit, 0, plan.import, ""};
    const bool withoutCaller = !request.underName && (kind == u"DL" || kind == u"DO");
    return {plan.module,    plan.unit, 0, 0, false, plan.receipt, plan.import, withoutCaller ? "" : calling,
            plan.creditNote};
}

} // namespace

std::shared_ptr<Window> GENDOKLAD(const FollowUpRequest& request, const QString& calling) {
    Database& firm = session().firm();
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
    if (window)
        unlock.dismiss();
    return window;
}

} // namespace tavelorn
