// The user in menus.

#include "platform/forms/widgets/main_window.h"
#include "support/driver/stage.h"
#include "support/driver/widget_search.h"
#include "support/user.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QWidgetAction>

namespace tavelorn {
namespace {

// Null also when the open pop-up is of another kind, such as the list of a combo box.
QMenu* openPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList entriesOf(const QWidget* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        const QString prompt = (action->isChecked() ? "✓ " : "") + plainCaption(action->text());
        if (qobject_cast<const QWidgetAction*>(action) || (action->isSeparator() && entries.isEmpty()))
            continue; // the title
        // A checked entry that is disabled reads "(✓ Grid)", and a separator between entries "-".
        entries << (action->isSeparator() ? "-" : action->isEnabled() ? prompt : '(' + prompt + ')');
    }
    return entries;
}

// Finds enabled entries only, and the first of several with the same caption.
QAction* findEntry(const QWidget* menu, const QString& prompt) {
    for (QAction* action : menu->actions())
        if (action->isEnabled() && plainCaption(action->text()) == prompt)
            return action;
    return nullptr;
}

QAction* entryOf(const QWidget* menu, const QString& prompt) {
    if (QAction* action = findEntry(menu, prompt))
        return action;
    throw UserFailure('"' + prompt + "\" cannot be chosen. The menu has: " + entriesOf(menu).join(", "));
}

/// The open pop-up, else the front window's own bar if it has the pad, else the main bar.
QWidget* firstMenu(const QString& pad) {
    if (openPopup())
        return openPopup();
    QMenuBar* own = frontWindow() ? partOf<QMenuBar>(frontWindow()) : nullptr;
    // While a modal window is open its own bar is taken even without the pad, as the main bar is
    // out of reach; entryOf() then fails with a list of what the bar does have.
    if (own && (pad.isEmpty() || findEntry(own, pad) || QApplication::activeModalWidget()))
        return own;
    if (QApplication::activeModalWidget())
        throw UserFailure("The menu is behind a modal window." + describeScreen());
    return mainWindow().menuBar();
}

void clickEntry(Stage& stage, QWidget* menu, QAction* action) {
    // QMenu and QMenuBar each have an actionGeometry() of their own, with no common base that
    // declares it.
    auto* bar = qobject_cast<QMenuBar*>(menu);
    stage.click(
        menu,
        (bar ? bar->actionGeometry(action) : static_cast<QMenu*>(menu)->actionGeometry(action)).center());
}

} // namespace

// Gives the innermost menu opened. For {"File", "Export"} on a bar it clicks "File", makes
// "Export" the active entry of the pop-up and returns the menu of "Export"; without prompts it
// returns the first menu as it is.
QWidget* User::openMenus(const QStringList& prompts, const QString& firstWanted) {
    stage_->look();
    QWidget* menu = firstMenu(firstWanted);
    stage_->run([menu] { // as when the mouse comes over it
        QEnterEvent enter({}, {}, {});
        if (menu != openPopup())
            QCoreApplication::sendEvent(menu, &enter);
    });
    for (const QString& prompt : prompts) {
        const QPointer<QAction> action = entryOf(menu, prompt);
        QMenu* inner = action->menu<QMenu*>();
        if (!inner)
            throw UserFailure('"' + prompt + "\" opens no further menu.");
        if (auto* popup = qobject_cast<QMenu*>(menu)) // the mouse opens it only after a delay
            stage_->run([=] { popup->setActiveAction(action); });
        else
            clickEntry(*stage_, menu, action);
        // Qt does not show a menu without entries, so an empty one may stay hidden.
        if (!inner->isVisible() && !inner->isEmpty())
            throw UserFailure("The menu \"" + prompt + "\" does not open.");
        menu = inner;
    }
    return menu;
}

// Needs at least one prompt. With a single one openMenus() opens nothing, and the entry is clicked
// in the first menu.
User& User::choosePath(const QStringList& prompts) {
    QWidget* menu = openMenus(prompts.first(prompts.size() - 1), prompts.first());
    clickEntry(*stage_, menu, entryOf(menu, prompts.last()));
    return *this;
}

// Goes down the menus by the underlined letters: with ALT on a bar, alone in a pop-up. An entry of
// a pop-up that underlines none is reached with the arrows and ENTER; a pad of a bar has no such
// way and fails.
User& User::chooseByKeys(const QStringList& prompts) {
    stage_->look();
    QWidget* menu = firstMenu(prompts.value(0));
    for (const QString& prompt : prompts) {
        // Becomes null when the keys make the program delete the action, which the checks after
        // them depend on.
        const QPointer<QAction> action = entryOf(menu, prompt);
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (menu == openPopup() && key.isEmpty()) {
            auto* popup = static_cast<QMenu*>(menu);
            // One step for each action is enough to go round the whole menu, so the loop ends even
            // if the entry is never reached.
            for (int step = 0; step < popup->actions().size() && popup->activeAction() != action; ++step)
                press("DOWN");
            if (popup->activeAction() != action)
                throw UserFailure("The arrows never reach \"" + prompt + "\".");
            press("ENTER");
        } else if (key.isEmpty()) {
            throw UserFailure("The pad \"" + prompt + "\" underlines no letter.");
        } else if (menu == openPopup()) {
            // mnemonic() gives ALT+X for "E&xit"; only the letter is kept and typed as "x".
            type(QString(QChar(key[0].key())).toLower());
        } else {
            stage_->press({key[0], {}});
        }
        // An entry that builds the menus again takes its own entry with them.
        if (!action && prompt == prompts.last())
            break;
        if (!action)
            throw UserFailure('"' + prompt + "\" took its menu away.");
        if (QMenu* inner = action->menu<QMenu*>()) {
            // The right menu must be on top before the next letter is typed, or that letter would
            // go to another one.
            if (openPopup() != inner)
                throw UserFailure("The keys of \"" + prompt + "\" do not open its menu." + describeScreen());
            menu = inner;
        } else if (prompt != prompts.last()) {
            throw UserFailure('"' + prompt + "\" opens no further menu.");
        }
    }
    return *this;
}

bool User::isMenuOpen() {
    stage_->look();
    return openPopup();
}

QStringList User::menuAt(const QStringList& prompts) {
    stage_->look();
    // A pop-up that was open before the call stays open; only those above it are closed.
    const QMenu* openBefore = openPopup();
    // The entries are read while the menus are still open, since closing them may change what they
    // hold.
    const QStringList entries = entriesOf(openMenus(prompts, prompts.value(0)));
    // The active pop-up is the innermost, so they close from the inside out, each in a run of its
    // own that lets the program come to rest.
    while (openPopup() && openPopup() != openBefore)
        stage_->run([] { openPopup()->close(); });
    return entries;
}

} // namespace tavelorn
