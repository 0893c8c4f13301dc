/*
 * Runs the program in a Fiber and hands control to and fro between it and the test, so the two
 * never run at once. run() leaves work in next_ and resumes the fiber; the program, waiting in
 * serve() or in a dialog, comes to idle(), which does the work, lets the events flow and yields
 * when a round brings none. Failures gather in failures_ until run() throws them. The destructor
 * sets ending_, after which idle() ends the waits instead of yielding.
 */
#include "support/driver/stage.h"

#include "platform/forms/menu.h"
#include "platform/forms/timer.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/forms/window.h"
#include "support/driver/widget_search.h"
#include "support/user.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

constexpr const char* expectedProperty = "expectedByTest";
// Limits two things in idle(): how long events may keep flowing before it yields anyway, and how
// often it ends waits at the close before it gives up.
constexpr int mostRounds = 200;

/// Of the mouse, in milliseconds; Qt tells a double click from two clicks by it.
int mouseTime = 0;

/// There is no window manager to hand the focus back when a dialog or pop-up goes.
void activateTopWindow() {
    if (QApplication::activePopupWidget())
        return;
    const QWidget* active = QApplication::activeWindow();
    const bool lost = !active || !active->isVisible() || active->windowType() == Qt::Popup;
    if (lost || (QApplication::activeModalWidget() && active != dialogParent()))
        dialogParent()->activateWindow();
}

QWindow* keyboardWindow() {
    QWidget* window = QApplication::activePopupWidget();
    if (!window)
        window = QApplication::activeWindow();
    return (window ? window : dialogParent())->windowHandle();
}

/// Qt starts once in a process, as the first who needs it starts it: a test that paints first would leave
/// it without widgets for all the tests after it. So it is started before them, as the desktop starts it.
class QtBeforeTheTests : public testing::Environment {
    void SetUp() override {
        const Stage::Screen screen;
        const Desktop started;
    }
};

const testing::Environment* const qtBeforeTheTests =
    testing::AddGlobalTestEnvironment(new QtBeforeTheTests);

} // namespace

Stage::Screen::Screen() {
    if (qApp)
        return;
    // Static, because the file is removed with its object and Qt reads it by name only when the
    // application starts.
    static QTemporaryFile settings;
    settings.open();
    settings.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1366, "height": 768,
                                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    settings.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + settings.fileName().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true); // the file dialog keeps its history in the user's settings

    // The handler that was there before, which gets the other messages. It is static so that the
    // lambda needs no capture and still converts to a function pointer.
    static const QtMessageHandler log =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith("This plugin does not support") && !text.startsWith("QStandardPaths"))
                log(type, context, text);
        });
}

Stage::Stage() {
    // A blinking caret would keep bringing events.
    QApplication::setCursorFlashTime(0);
    qApp->installEventFilter(this);
    Timer::setManual(true);
    formerFailureHandler_ = setFailureHandler([this](const QString& message) { failures_ << message; });
    setIdleHandler([this] { idle(); });
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &Stage::breakForeignLoop);
    // Runs serve() up to its first wait, so the handlers above must be in place by now.
    program_.resume();
}

Stage::~Stage() {
    // Looked up before the closing takes the windows away. A test that is already leaving by an
    // exception reports that instead.
    if (const std::optional<QString> left = surprise(); left && !std::uncaught_exceptions())
        ADD_FAILURE() << left->toStdString();
    ending_ = true;
    rounds_ = 0;
    // With ending_ set, idle() does not yield any more, so this returns only when serve() has
    // returned, as Fiber demands before it is destroyed.
    program_.resume();
    for (const QString& failure : failures_)
        ADD_FAILURE() << "The program failed while it was being closed: " << failure.toStdString();
    setIdleHandler({});
    setFailureHandler(formerFailureHandler_);
    Timer::setManual(false);
    releaseAllMenus();
}

void Stage::serve() {
    while (!ending_)
        guarded([this] { waitUntil([this] { return ending_; }); });
    guarded(Window::closeAll);
    guarded(processPending);
}

void Stage::idle() {
    // A yield from the test's stack would save the wrong context.
    if (!program_.isInside())
        throw UserFailure("Code that waits for the user must run inside user.start().");
    if (!ending_) {
        activateTopWindow();
        // One event brings another; the program is at rest after a round without any.
        if (std::exchange(eventsFlow_, false) && ++rounds_ < mostRounds)
            return;
        rounds_ = 0;
        program_.yield();
    }
    // yield() returns either from run(), with work in next_, or from the destructor, with ending_
    // set. The work is moved out before it starts, because it may open a dialog that waits in
    // turn, and the next run() then fills next_ again.
    if (!ending_)
        guarded(std::exchange(next_, {}));
    else if (++rounds_ < mostRounds)
        endAllWaits();
    else
        throw UserFailure("The program keeps asking.");
    // Makes the next call return at least once before it yields, so that the program can respond
    // to the work even if no event came.
    eventsFlow_ = true;
}

/// A dialog or menu that was run by Qt's exec() would sleep for ever.
void Stage::breakForeignLoop() {
    QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::activeModalWidget();
    // loopLevel() counts the nested loops started by exec(); at 0 none of them is about to sleep.
    if (thread()->loopLevel() == 0 || !window)
        return;
    failures_ << '"' + window->windowTitle() + "\" waits for the user outside waitUntil().";
    // Hiding a dialog or menu ends its exec(), and run() then reports the failure.
    window->hide();
}

bool Stage::eventFilter(QObject*, QEvent*) {
    eventsFlow_ = true;
    return false;
}

void Stage::run(Work work) {
    if (program_.isInside())
        throw UserFailure("The user cannot act from inside the program's own code.");
    next_ = std::move(work);
    program_.resume();
    // Emptied as it is thrown, so that the destructor does not report the same failures again.
    if (!failures_.isEmpty())
        throw UserFailure("The program failed: " + std::exchange(failures_, {}).join("\n"));
}

void Stage::press(const Keystroke& stroke) {
    look();
    // Each half is a run of its own and looks up the window anew, because the press may open or
    // close one before the release.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        run([=] {
            qt_handleKeyEvent(keyboardWindow(), type, stroke.key.key(), stroke.key.keyboardModifiers(),
                              stroke.text);
        });
}

void Stage::click(QWidget* widget, QPoint point, Qt::MouseButton button, int times) {
    QWidget* top = widget->window();
    const QPoint local = widget->mapTo(top, point), global = top->mapToGlobal(local);
    QWidget* hit = top->childAt(local) ? top->childAt(local) : top;
    // A child of the widget may lie under the point, but nothing else may.
    if (!top->rect().contains(local) || (hit != widget && !widget->isAncestorOf(hit)))
        throw UserFailure(describe(widget) + " is covered by " + describe(hit) +
                          ", or does not fit the screen.");

    // Becomes null if the press destroys the window before the release is sent.
    const QPointer window = top->windowHandle();
    const auto send = [&](QEvent::Type type, Qt::MouseButton changed, Qt::MouseButtons held) {
        run([=] {
            if (window)
                qt_handleMouseEvent(window, local, global, held, changed, type, Qt::NoModifier, ++mouseTime);
            else // Qt must learn that the button is up
                qt_handleMouseEvent(mainWindow().windowHandle(), {-1, -1}, global, {}, changed,
                                    QEvent::MouseButtonRelease, Qt::NoModifier, ++mouseTime);
        });
    };
    // Keeps two calls from making a double click. From 0, a call with `times` 2 moves at 1001 and
    // presses at 1002 and 1004, near enough to pair; the next call presses at 2007 at the
    // earliest.
    mouseTime += 1000;
    if (QApplication::activeWindow() != top && top->windowType() != Qt::Popup)
        run([top] { top->activateWindow(); });
    send(QEvent::MouseMove, Qt::NoButton, {});
    for (int done = 0; done < times; ++done) {
        send(QEvent::MouseButtonPress, button, button);
        send(QEvent::MouseButtonRelease, button, {});
    }
}

std::optional<QString> Stage::message() const {
    if (const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return box->windowTitle() + " | " + box->text();
    return notices_.waiting ? std::optional(notices_.all.last()) : std::nullopt;
}

void Stage::expectMessage() {
    notices_.expected = true;
    // The mark sits on the window itself and goes with it, so the next window starts without one.
    dialogParent()->setProperty(expectedProperty, true);
}

std::optional<QString> Stage::surprise() const {
    const QWidget* modal = QApplication::activeModalWidget();
    const bool modalUnseen = modal && !modal->property(expectedProperty).toBool();
    if ((notices_.waiting && !notices_.expected) || (modalUnseen && message()))
        return "Unexpected message: " + *message();
    if (modalUnseen)
        return "Unexpected modal window: " + modal->windowTitle();
    return {};
}

void Stage::look() {
    run([] {}); // the test may have changed the program's state directly
    // A modal window without a message passes here and is marked below. One that opens after the
    // last look() stays unmarked, and the destructor reports it.
    if (message() && surprise())
        throw UserFailure(*surprise());
    dialogParent()->setProperty(expectedProperty, true);
}

} // namespace tavelorn
