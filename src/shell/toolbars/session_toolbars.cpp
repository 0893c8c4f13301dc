#include "shell/toolbars/session_toolbars.h"

#include "platform/forms/event_loop.h"
#include "shell/application/mainappl.h"
#include "ui/windows/shell_link.h"
#include "ui/windows/stopwatch.h"

namespace tavelorn {

SessionToolbars::SessionToolbars(mainappl& application) {
    const auto add = [&](const QString& member, std::shared_ptr<Window> window) {
        application.addMember(member, *window);
        windows_.push_back(std::move(window));
    };
    application.addMember("hledani", hledani_);
    add("stoptool", Window::create<stoptool>());
}

SessionToolbars::~SessionToolbars() {
    for (const auto& window : windows_)
        guarded([&] { window->close(); });
}

void SessionToolbars::show(bool /*singleMenu*/) {
    shell::refreshDataToolbar();
}

} // namespace tavelorn
