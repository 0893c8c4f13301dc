/*
 * Lets code wait for the user in the middle of a function, and runs posted work between Qt's
 * events. waitUntil() takes turns: due events first, then one piece of posted work, then sleep if
 * there was neither an end nor work. Work and failures meet in guarded(), which turns exceptions
 * into a message for the failure handler. Waits are refused while a transaction is open.
 */
#include "platform/forms/event_loop.h"

#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopedValueRollback>

#include <deque>

namespace tavelorn {
namespace {

std::deque<Work> posted;
FailureHandler failureHandler;
Work idleHandler;
// Each wait compares this with its value at the start. If two nested waits began at 3, one call
// makes it 4 and ends both, while a wait begun afterwards starts from 4 and goes on.
int endings = 0; ///< how often endAllWaits() has been called

/// Runs work inside an event, so that Qt keeps what the work deletes "later" until the work has returned.
class WorkRunner : public QObject {
public:
    explicit WorkRunner(Work work) : work_(std::move(work)) {}

    void run() {
        QEvent event(QEvent::User);
        if (qApp)
            QCoreApplication::sendEvent(this, &event);
        else
            customEvent(&event);
    }

private:
    void customEvent(QEvent*) override { guarded(work_); }

    Work work_;
};

bool runNextPosted() {
    if (posted.empty())
        return false;
    WorkRunner runner(std::move(posted.front()));
    // Taken off the queue before it runs, since the work may itself wait and so come back here.
    posted.pop_front();
    runner.run();
    return true;
}

/// The program is not busy while it waits for the user.
class HourglassPause {
public:
    HourglassPause() {
        // Counts the hourglasses it takes off, so that the destructor puts back as many and each
        // BusyCursor still finds its own.
        for (; qApp && QApplication::overrideCursor(); ++depth_)
            QApplication::restoreOverrideCursor();
    }
    ~HourglassPause() {
        while (depth_--)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }

private:
    int depth_ = 0;
};

void handleDueEvents() {
    if (Desktop::exists())
        QCoreApplication::processEvents();
}

void sleepUntilEvent() {
    if (!Desktop::exists())
        throw Error("Program běží bez obrazovky a nemůže čekat na uživatele.");
    if (idleHandler)
        idleHandler();
    else
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void wakeUp() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void logAndTell(const QString& message) {
    qWarning("%s", qUtf8Printable(message));
    // A timer that fails on every tick must not pile one box on another.
    static bool telling = false;
    // The box waits for the user, which an open transaction forbids; then the log has to do.
    if (telling || !Desktop::exists() || Transaction::anyOpen())
        return;
    const QScopedValueRollback once(telling, true);
    prompter().ask({.text = "Operaci se nepodařilo dokončit.\n\n" + message,
                    .title = "Chyba",
                    .icon = MessageIcon::Stop});
}

void report(const QString& message) noexcept {
    try {
        const FailureHandler handler = failureHandler ? failureHandler : logAndTell;
        handler(message);
    } catch (...) {
        qCritical("Tuto chybu se nepodařilo ohlásit: %s", qUtf8Printable(message));
    }
}

} // namespace

bool waitUntil(const std::function<bool()>& done) {
    requireNoTransaction();
    const HourglassPause pause;
    const auto over = [&, endingsBefore = endings] { return endings != endingsBefore; };
    const auto finished = [&] { return over() || done(); };
    while (!finished()) {
        handleDueEvents();
        // Checked again because the events may have met the condition; sleeping then could last
        // until some unrelated event.
        if (!finished() && !runNextPosted())
            sleepUntilEvent();
    }
    // False when endAllWaits() ended the wait, even if the condition holds as well.
    return !over();
}

void endAllWaits() {
    ++endings;
    wakeUp();
}

void requireNoTransaction() {
    if (Transaction::anyOpen())
        throw Error("Během transakce nelze čekat na uživatele.");
}

void post(Work work) {
    posted.push_back(std::move(work));
    wakeUp();
}

void processPending() {
    if (!Transaction::anyOpen()) {
        do
            handleDueEvents();
        while (runNextPosted());
    } else if (Desktop::exists()) {
        // Within a transaction only events such as repainting are handled; posted work stays
        // queued and user input is held back.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
    }
}

void discardPosted() {
    posted.clear();
}

bool guarded(const Work& work) noexcept {
    QString message;
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        message = "Neznámá chyba.";
    }
    // Reported after the catch blocks, so the exception is already gone when the handler opens a
    // box and waits.
    report(message);
    return false;
}

FailureHandler setFailureHandler(FailureHandler handler) {
    return std::exchange(failureHandler, std::move(handler));
}

void setIdleHandler(Work idle) {
    idleHandler = std::move(idle);
}

} // namespace tavelorn
