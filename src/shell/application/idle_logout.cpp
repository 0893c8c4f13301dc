/*
 * Two timers start from Reset(): one waits for the whole patience, the other lowers the number in
 * the toolbar each second. Any user activity calls Reset() again. When the patience is used up,
 * the work windows close and hasRunOut() tells the main loop to log the user out.
 */
#include "shell/application/idle_logout.h"

#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "shell/application/work_windows.h"
#include "ui/windows/shell_link.h"
#include "ui/windows/stopwatch.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

/// It exists from the login to the logout.
stoptool* stopwatch() {
    return dynamic_cast<stoptool*>(shell::part("stoptool"));
}

void countDown() {
    if (stoptool* shown = stopwatch()) {
        shown->konec = std::max(shown->konec - 1, 0);
        shown->refresh();
    }
}

} // namespace

ykstopky::ykstopky(std::chrono::seconds patience)
    : patience_(patience), logout_(patience, [this] { runOut(); }), ykcas_(1s, countDown) {
    method("Reset", [this] { Reset(); });
    Desktop::onUserActivity([this] { Reset(); });
}

ykstopky::~ykstopky() {
    Desktop::onUserActivity({});
}

void ykstopky::Reset() {
    stoptool* shown = stopwatch();
    if (!shown || patience_ <= 0s)
        return;
    // A patience of 10 minutes shows 600, which countDown() lowers to 599 a second later.
    shown->konec = int(patience_.count());
    logout_.start();
    if (!ykcas_.running())
        ykcas_.start();
}

void ykstopky::stop() {
    logout_.stop();
    ykcas_.stop();
    // Without this the main loop would take the next session for idle at once.
    runOut_ = false;
}

void ykstopky::runOut() {
    runOut_ = true;
    prompter().notify("Zavírám programy");
    closeWorkWindows();
    endAllWaits();
}

} // namespace tavelorn
