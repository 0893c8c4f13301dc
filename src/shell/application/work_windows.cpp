/*
 * Picks the windows of the ordinary kind out of all open ones, to list, raise or close them.
 * Listing and raising go through shownWorkWindows(), which leaves out hidden windows and the
 * module menu.
 */
#include "shell/application/work_windows.h"

#include "platform/forms/event_loop.h"
#include "platform/forms/window.h"

namespace tavelorn {
namespace {

bool isForWork(const Window& window) {
    return window.kind() == WindowKind::Ordinary;
}

/// Those shown, in the order of their last activation.
std::vector<std::shared_ptr<Window>> shownWorkWindows() {
    const auto moduleMenu = Window::named("wsymods00");
    std::vector<std::shared_ptr<Window>> shown;
    for (const auto& window : Window::all()) {
        if (isForWork(*window) && window->isShown() && window != moduleMenu)
            shown.push_back(window);
    }
    return shown;
}

} // namespace

bool isWorkWindowOpen() {
    return !shownWorkWindows().empty();
}

QStringList openWorkWindowCaptions() {
    QStringList captions;
    for (const auto& window : shownWorkWindows())
        captions << window->caption().trimmed();
    return captions;
}

void bringWorkWindowsForward() {
    for (const auto& window : shownWorkWindows())
        guarded([&] { window->show(); });
}

void closeWorkWindows() {
    // Hidden windows and the module menu are closed as well. Each close is guarded by itself, so
    // one that fails does not keep the others open.
    for (const auto& window : Window::all()) {
        if (isForWork(*window))
            guarded([&] { window->close(); });
    }
}

} // namespace tavelorn
