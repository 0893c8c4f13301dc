#include "support/random_input.h"

#include "core/context/session.h"
#include "platform/forms/widgets/main_window.h"
#include "support/bookkeeper.h"
#include "support/driver/widget_search.h"
#include "support/test_shell.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QToolBar>
#include <QWidgetAction>

#include <deque>
#include <iostream>
#include <random>

namespace tavelorn {
namespace {

// The keys that leave the program, or the test's own firm, are not pressed.
const QStringList keys{"TAB",    "SHIFT+TAB",  "ENTER",    "ESC",    "UP",     "DOWN",   "LEFT",
                       "RIGHT",  "PGUP",       "PGDN",     "HOME",   "END",    "F1",     "F2",
                       "F3",     "F4",         "F5",       "F6",     "F7",     "F8",     "F9",
                       "F10",    "F11",        "F12",      "DEL",    "INS",    "SPACE",  "BACKSPACE",
                       "CTRL+S", "CTRL+N",     "CTRL+Z",   "CTRL+Y", "CTRL+A", "CTRL+F", "CTRL+P",
                       "ALT+U",  "CTRL+ENTER", "SHIFT+F10"};
const QStringList texts{"A1",  "A2",           "ALFA",     "1",          "15", "-3", "0",
                        "2,5", "999999999999", "1.1.2026", "31.12.9999", "x",  "%",  "'",
                        "\"",  "ěščřžýáíé",    ".T.",      "   ",        "01", "FV"};
// The mail client reads the mailbox of whatever server a random text has made the firm's: no test may reach
// out to a host that it did not start. Mail that goes out needs an address, which no text here is.
const QStringList avoidedEntries{"Konec", "Poštovní klient…"};

/// The entries that a click can choose.
QList<QAction*> choosable(const QWidget* menu) {
    QList<QAction*> actions = menu->actions();
    actions.removeIf([](const QAction* action) {
        return action->isSeparator() || !action->isEnabled() || !action->isVisible() ||
               qobject_cast<const QWidgetAction*>(action) ||
               avoidedEntries.contains(plainCaption(action->text()));
    });
    return actions;
}

/// What a user can click in the window that takes input now.
QList<QWidget*> controls() {
    QWidget* window = QApplication::activePopupWidget();
    if (!window)
        window = frontWindow();
    QList<QWidget*> found;
    const auto collect = [&](QWidget* outer) {
        for (QWidget* widget : outer->findChildren<QWidget*>()) {
            const bool takesInput = widget->focusPolicy() != Qt::NoFocus ||
                                    qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTabBar*>(widget);
            if (takesInput && widget->isVisible() && widget->isEnabled() && widget->width() > 2 &&
                widget->height() > 2)
                found << widget;
        }
    };
    if (window)
        collect(window);
    else
        for (QWidget* bar : mainWindow().findChildren<QToolBar*>())
            collect(bar);
    return found;
}

/// The window of a control as the trace names it: the document or list that it is in, not the main window.
QString windowOf(const QWidget* control) {
    const QWidget* front = frontWindow();
    const QWidget* window = front && front->isAncestorOf(control) ? front : control->window();
    return window->windowTitle().isEmpty() ? describe(window) : '"' + window->windowTitle() + '"';
}

class RandomUser {
public:
    RandomUser(unsigned seed, RandomInputReport& report) : seed_(seed), random_(seed), report_(report) {}

    void act(int event) {
        event_ = event;
        if (!shell_.isRunning()) {
            log("log in again");
            shell_.logIn();
        }
        user().sees(""); // whatever message is open is expected
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return answer(box);
        if (qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) ||
            qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
            return press("ESC"); // the trial stays inside its own folder
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && pick(10))
            return chooseIn(menu);
        const int kind = pick(100);
        if (kind < 8)
            chooseFromMenu();
        else if (kind < 50)
            clickSomething(Qt::LeftButton, 1);
        else if (kind < 56)
            clickSomething(Qt::LeftButton, 2);
        else if (kind < 59)
            clickSomething(Qt::RightButton, 1);
        else if (kind < 80)
            press(keys[pick(keys.size())]);
        else if (kind < 97)
            typeText();
        else
            closeFrontWindow();
    }

    void start() {
        // The extensions' windows are reached too, as in a firm that has them.
        shell_.addExtension("KARTY");
        shell_.addExtension("AUTOMATY");
        shell_.logIn();
        Bookkeeper books(session().firm());
        books.addPartner("BETA");
        books.addItem("A1");
        books.addItem("A2");
        books.addSalePrice("A1", 500);
        books.addSalePrice("A2", 250);
        books.write("FP", {{"A1", 10, 200}, {"A2", 10, 100}});
        books.write("FV", {{"A1", 2, 500}});
    }

    void fault(const QString& what) {
        // Told at once, since a long run may yet end in a crash.
        std::cerr << "Fault at event " << event_ << ": " << what.toStdString() << std::endl;
        if (report_.faults.size() == 10) { // the first ones tell enough
            ++report_.unreported;
            return;
        }
        QStringList lines{
            "Seed " + QString::number(seed_) + ", event " + QString::number(event_) + ": " + what, "After:"};
        for (const QString& action : recent_)
            lines << "  " + action;
        report_.faults << lines.join('\n');
    }

    void end() {
        // Questions asked while the windows close are answered by the driver's end of all waits.
        user().sees("");
    }

private:
    User& user() { return shell_.user; }

    int pick(qsizetype count) { return int(std::uniform_int_distribution<qsizetype>(0, count - 1)(random_)); }

    void log(const QString& action) {
        const QString line = QString::number(event_) + ": " + action;
        if (qEnvironmentVariableIsSet("RANDOM_INPUT_TRACE"))
            std::cerr << line.toStdString() << std::endl;
        recent_.push_back(line);
        if (recent_.size() > 12)
            recent_.pop_front();
    }

    void answer(QMessageBox* box) {
        ++report_.messages;
        const QList<QAbstractButton*> buttons = box->buttons();
        if (buttons.isEmpty())
            return press("ENTER");
        QAbstractButton* button = buttons[pick(buttons.size())];
        log("answer \"" + box->text().left(60) + "\" with " + plainCaption(button->text()));
        user().clickInside(button, button->rect().center());
    }

    void chooseFromMenu() {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return press("ESC");
        QMenuBar* bar = mainWindow().menuBar();
        const QList<QAction*> pads = choosable(bar);
        if (pads.isEmpty())
            return;
        QAction* pad = pads[pick(pads.size())];
        log("open the menu " + plainCaption(pad->text()));
        user().clickInside(bar, bar->actionGeometry(pad).center());
    }

    /// Its entries are filled when it opens, so the user goes down a menu one pop-up at a time.
    void chooseIn(QMenu* menu) {
        const QList<QAction*> entries = choosable(menu);
        if (entries.isEmpty())
            return press("ESC");
        QAction* entry = entries[pick(entries.size())];
        log("choose " + plainCaption(entry->text()));
        if (!entry->menu())
            ++report_.menus;
        user().clickInside(menu, menu->actionGeometry(entry).center());
    }

    void clickSomething(Qt::MouseButton button, int times) {
        const QList<QWidget*> found = controls();
        if (found.isEmpty())
            return press("ESC");
        QWidget* control = found[pick(found.size())];
        QPoint point = control->rect().center();
        if (auto* tabs = qobject_cast<QTabBar*>(control); tabs && tabs->count())
            point = tabs->tabRect(pick(tabs->count())).center();
        else if (qobject_cast<QAbstractItemView*>(control->parentWidget()))
            point = QPoint(pick(control->width()), pick(control->height())); // a viewport: any row or cell
        log(QString(button == Qt::RightButton ? "right-click "
                    : times == 2              ? "double-click "
                                              : "click ") +
            describe(control) + " of " + windowOf(control));
        user().clickInside(control, point, button, times);
    }

    void press(const QString& key) {
        log("press " + key);
        user().press(key);
    }

    void typeText() {
        const QString text = texts[pick(texts.size())];
        log("type \"" + text + "\" into " + user().focus() +
            (QApplication::focusWidget() ? " of " + windowOf(QApplication::focusWidget()) : QString()));
        user().type(text);
    }

    void closeFrontWindow() {
        // An open pop-up takes the mouse: the click that would close the window only closes the pop-up.
        if (!frontWindow() || QApplication::activePopupWidget())
            return press("ESC");
        log("close " + describe(frontWindow()));
        user().closeWindow();
    }

    unsigned seed_;
    std::mt19937 random_;
    RandomInputReport& report_;
    TestShell shell_;
    std::deque<QString> recent_;
    int event_ = 0;
};

} // namespace

RandomInputReport sendRandomInput(unsigned seed, int events) {
    std::cerr << "Random input, seed " << seed << ", " << events << " events" << std::endl;
    RandomInputReport report;
    RandomUser user(seed, report);
    user.start();
    for (int event = 1; event <= events; ++event) {
        try {
            user.act(event);
        } catch (const UserFailure& failure) {
            // The driver refuses what no user could do, such as a click on a covered control; only what the
            // program itself lets through is a fault.
            const QString what = QString::fromStdString(failure.what());
            if (what.contains(" není v této verzi k dispozici."))
                ++report.unavailable; // a name not built yet, which the user is told plainly
            else if (what.startsWith("The program failed") || what.contains("waits for the user outside") ||
                     what.contains("keeps asking"))
                user.fault(what);
        }
        report.events = event;
    }
    user.end();
    return report;
}

} // namespace tavelorn
