/*
 * Creates the toolbar windows of a session, registers them with the application under fixed names
 * and closes them at the end. Those names must match the members listed in toolspr::polepanelu,
 * since the windows are later looked up by them.
 */
#include "shell/toolbars/session_toolbars.h"

#include "platform/forms/event_loop.h"
#include "shell/application/mainappl.h"
#include "shell/toolbars/data_toolbar.h"
#include "shell/toolbars/module_toolbar.h"
#include "ui/windows/shell_link.h"
#include "ui/windows/stopwatch.h"

namespace tavelorn {

SessionToolbars::SessionToolbars(mainappl& application)
    : syspanely_(Window::create<toolspr>()), sysmodultool_(Window::create<modultool>()) {
    const auto add = [&](const QString& member, std::shared_ptr<Window> window) {
        application.addMember(member, *window);
        windows_.push_back(std::move(window));
    };
    application.addMember("hledani", hledani_);
    add("syspanely", syspanely_);
    add("systemtool", Window::create<maintool>());
    add("sysmodultool", sysmodultool_);
    add("stoptool", Window::create<stoptool>());
}

SessionToolbars::~SessionToolbars() {
    // Each close is guarded separately, so that a failure in one does not keep the rest from being
    // closed.
    for (const auto& window : windows_)
        guarded([&] { window->close(); });
}

void SessionToolbars::show(bool singleMenu) {
    shell::refreshDataToolbar();
    bool& withModules =
        std::ranges::find(syspanely_->polepanelu, "sysmodultool", &toolspr::Toolbar::member)->shown;
    // The result is written back into the list, so a toolbar already switched off stays off when
    // the menu is built again.
    withModules = withModules && !singleMenu;
    if (withModules)
        sysmodultool_->show(); // first, so that it docks at the left
    syspanely_->applyToToolbars();
}

} // namespace tavelorn
