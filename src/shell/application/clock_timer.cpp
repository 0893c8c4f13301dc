/*
 * A one-second timer writes the time to the status bar and, while session().gbeh holds, looks for
 * a reason to end the program. tick() asks reasonToEnd() and hands what it finds to forceEnd(),
 * which closes the work windows and ends the waits, so that the main loop can run out.
 */
#include "shell/application/clock_timer.h"

#include "core/context/session.h"
#include "handles/symain.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/storage/store.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "shell/application/work_windows.h"
#include "shell/application/yksystem.h"

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

void showTime() {
    Desktop::setStatusField("hodiny", czech::dateTime(Clock::now()));
}

bool isFirmBeingClosed() {
    Cursor& firm = workAreas::get("main");
    firm.refresh();
    return firm[symain::ajmeno].startsWith(u"ZAVRIFIRMU");
}

} // namespace

ykhod::ykhod(yksystem& application) : application_(application), timer_(1s, [this] { tick(); }) {}

ykhod::~ykhod() {
    Desktop::setStatusField("hodiny", {});
}

void ykhod::start() {
    showTime();
    timer_.start();
}

void ykhod::tick() {
    showTime();
    if (!session().gbeh)
        return;
    std::optional<QString> reason;
    try {
        // A look that succeeds clears the flag, so a later loss of the data is reported afresh.
        reason = reasonToEnd();
        outOfReach_ = false;
    } catch (const StorageError&) {
        // The user is told once that the data are out of reach, not again each second until they are back.
        if (std::exchange(outOfReach_, true))
            return;
        throw;
    }
    if (reason)
        forceEnd(*reason);
}

std::optional<QString> ykhod::reasonToEnd() {
    // The firm's row is read only while nobody is logged in or a login is under way; otherwise the
    // user's own state decides.
    if (application_.isLoggedIn() && !application_.systemuser->isLoggingIn()) {
        if (application_.systemuser->isTakenOver())
            return "Došlo k závažné chybě, program bude ukončen.";
    } else if (isFirmBeingClosed()) {
        return "Došlo k závažné chybě, systém bude uzavřen.";
    }
    return {};
}

void ykhod::forceEnd(const QString& reason) {
    prompter().notifyAndWait(reason, 10s);
    // Set before the waits end, because yksystem::predestroy() reads it to leave out the question
    // about archiving.
    _nearchivuj = true;
    session().gbeh = false;
    closeWorkWindows();
    endAllWaits();
    Desktop::onCloseRequest({});
}

} // namespace tavelorn
