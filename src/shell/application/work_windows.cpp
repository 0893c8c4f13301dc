#include "shell/application/work_windows.h"

#include "platform/forms/event_loop.h"
#include "platform/forms/window.h"

namespace tavelorn {
namespace {

bool isForWork(const Window& window) {
    return window.kind() == WindowKind::Ordinary;
}

} // namespace

bool isWorkWindowOpen() {
    const auto moduleMenu = Window::named("wsymods00");
    return std::ranges::any_of(Window::all(), [&](const auto& window) {
        return isForWork(*window) && window->isShown() && window != moduleMenu;
    });
}

void closeWorkWindows() {
    for (const auto& window : Window::all()) {
        if (isForWork(*window))
            guarded([&] { window->close(); });
    }
}

} // namespace tavelorn
