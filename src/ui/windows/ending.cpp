#include "ui/windows/ending.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "platform/forms/desktop.h"
#include "platform/forms/menu.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {
namespace {

bool isAnyWindowOpen() {
    return std::ranges::any_of(Window::all(), [](const auto& window) {
        return window->isShown() && window->kind() == WindowKind::Ordinary;
    });
}

bool userAgrees(bool zrusudf) {
    if (isAnyWindowOpen() && !Chyba("SYSTEM", 100))
        return false;
    // Only now, or a user who stays would lose their columns at the next logout.
    shell::set("systemuser", "savefiltr", !zrusudf);
    // A faulty function of the administrator's must not keep the user from leaving.
    if (const QString function = IsprisText("PREDKONCEM", {"SY"}).trimmed(); !function.isEmpty())
        guarded([&] { registry().call(function); });
    return true;
}

void stop() {
    session().gbeh = false;
    // The toolbars stay for the logout, which saves their places.
    for (const auto& window : Window::all()) {
        if (window->kind() != WindowKind::Toolbar)
            guarded([&] { window->close(); });
    }
    endAllWaits();
    setMainMenu({});
    Desktop::onCloseRequest({});
}

} // namespace

void Konec(bool zrusudf) {
    const auto moduleMenu = Window::named("wsymods00");
    if (moduleMenu)
        moduleMenu->close();

    if (!shell::part("systemuser") || userAgrees(zrusudf))
        stop();
    else if (moduleMenu)
        registry().call("GENSYMODS");
}

} // namespace tavelorn
