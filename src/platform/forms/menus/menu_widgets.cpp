#include "platform/forms/menus/menu_widgets.h"

#include "platform/forms/desktop.h"
#include "platform/forms/desktop/theme.h"
#include "platform/forms/keys.h"
#include "platform/forms/menus/commands.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/forms/window.h"
#include "platform/values/error.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QWidgetAction>

#include <ranges>

namespace tavelorn {
namespace {

using Chooser = std::function<void(const MenuEntry&)>;

void addEntries(QMenu* popup, const Menu& menu, const Chooser& choose);

void removeEntries(QWidget* widget) {
    for (QAction* action : widget->actions()) {
        widget->removeAction(action);
        if (QMenu* popup = action->menu<QMenu*>()) {
            popup->close();
            popup->deleteLater();
        }
        action->deleteLater();
    }
}

/// Filled each time it opens, so it always shows the model as it is.
QMenu* newPopup(const QString& name, const Chooser& choose, QWidget* parent) {
    auto* popup = new QMenu(parent);
    popup->setObjectName(name);
    QObject::connect(popup, &QMenu::aboutToShow, [=] {
        removeEntries(popup);
        if (const Menu* menu = findMenu(name))
            addEntries(popup, *menu, choose);
    });
    return popup;
}

QString shortcutLabel(const MenuEntry& entry) {
    const std::optional<QKeyCombination> key = parseKey(entry.shortcut);
    return key ? "\t" + QKeySequence(*key).toString() : QString();
}

QAction* addEntry(QWidget* widget, const MenuEntry& entry, const Chooser& choose) {
    auto* action = new QAction(widget);
    if (!entry.popup.isEmpty())
        action->setMenu(newPopup(entry.popup, choose, widget));
    if (!entry.isSeparator())
        action->setText(withAccessKey(entry.prompt.trimmed()));
    action->setSeparator(entry.isSeparator());
    action->setStatusTip(entry.statusText);
    widget->addAction(action);
    return action;
}

void addEntries(QMenu* popup, const Menu& menu, const Chooser& choose) {
    for (const auto& [number, entry] : menu.entries()) {
        QAction* action = addEntry(popup, entry, choose);
        action->setText(action->text() + shortcutLabel(entry));
        action->setIcon(themeIcon(entry.icon));
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        QFont font = popup->font();
        font.setBold(entry.bold);
        action->setFont(font);
        action->setEnabled(isAvailable(entry));
        QObject::connect(action, &QAction::triggered, [choose, entry] { choose(entry); });
    }
}

void addTitle(QMenu* popup, const QString& title) {
    auto* label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("font-weight: bold; padding: 4px 10px; color: " + theme::mutedText.name());
    auto* action = new QWidgetAction(popup);
    action->setDefaultWidget(label);
    action->setEnabled(false);
    popup->addAction(action);
    popup->addSeparator();
}

/// Once Qt has left the menu, which the entry may well rebuild.
void runLater(const MenuEntry& entry) {
    post([entry] { runEntry(entry); });
}

class MenuBar : public QMenuBar {
public:
    MenuBar(std::function<QString()> menuName, QWidget* parent)
        : QMenuBar(parent), name_(std::move(menuName)) {
        all_.push_back(this);
        setMenuObserver([] {
            std::ranges::for_each(all_, &MenuBar::scheduleUpdate);
            scheduleLetters();
        });
        scheduleUpdate();
    }
    ~MenuBar() override { std::erase(all_, this); }

    /// The bars inside windows come before the main one.
    static std::optional<Work> shortcutAction(QKeyCombination key) {
        for (MenuBar* bar : all_ | std::views::reverse) {
            if (const auto entry = bar->isAtHand() ? findShortcut(bar->name_(), key) : std::nullopt)
                return [bar, entry] { entry->popup.isEmpty() ? runEntry(*entry) : bar->open(entry->popup); };
        }
        return {};
    }

    /// F10 opens the first pad of the bar at hand, from which the arrows and the pads' letters go on, even in
    /// a window whose own keys have some of the bar's letters.
    static std::optional<Work> firstPadAction() {
        for (MenuBar* bar : all_ | std::views::reverse) {
            if (!bar->isAtHand())
                continue;
            for (QAction* pad : bar->actions()) {
                if (pad->isVisible() && pad->isEnabled() && !pad->isSeparator())
                    return [bar = QPointer(bar), pad = QPointer(pad)] {
                        if (bar && pad)
                            bar->setActiveAction(pad);
                    };
            }
        }
        return {};
    }

    /// Esc closes a pad's pop-up but leaves its bar holding the keys, so that the next letter would go to the
    /// bar and not to the window. Once the last pop-up is gone, the bar gives the keys back.
    static void leaveAfterEscape() {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (QApplication::activePopupWidget())
                    return;
                for (MenuBar* bar : all_) {
                    if (bar->hasFocus()) {
                        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                        QApplication::sendEvent(bar, &escape);
                    }
                }
            },
            Qt::QueuedConnection);
    }

    void scheduleUpdate() {
        if (!std::exchange(scheduled_, true))
            QMetaObject::invokeMethod(
                this, [this] { updatePads(); }, Qt::QueuedConnection);
    }

private:
    /// Once the menus are built, however many of their entries were set.
    static void scheduleLetters() {
        if (!std::exchange(lettersScheduled_, true))
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    lettersScheduled_ = false;
                    Window::menusChanged();
                },
                Qt::QueuedConnection);
    }

    /// All that a bar shows of a pad. Pop-ups and actions are looked up when they are used.
    using Look = std::tuple<int, QString, QString, QString>;

    /// A pad's condition may have changed since the bar was built.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Enter)
            scheduleUpdate();
        return QMenuBar::event(event);
    }

    bool isAtHand() const {
        const QWidget* front = frontWindow();
        if (parentWidget() == &mainWindow())
            return !QApplication::activeModalWidget();
        return isVisible() && front && front->isAncestorOf(this);
    }

    void open(const QString& popupName) {
        for (QAction* pad : actions())
            if (const QMenu* popup = pad->menu<QMenu*>(); popup && popup->objectName() == popupName)
                return setActiveAction(pad);
        showMenu(popupName);
    }

    void choosePad(int number) const {
        const Menu* menu = findMenu(name_());
        if (const MenuEntry* pad = menu ? menu->entry(number) : nullptr; pad && isAvailable(*pad))
            runLater(*pad);
    }

    /// Builds the bar anew only when it would look different, so that an open pop-up stays open.
    void updatePads() {
        scheduled_ = false;
        const Menu pads = findMenu(name_()) ? *findMenu(name_()) : Menu{};
        std::vector<Look> looks;
        for (const auto& [number, pad] : pads.entries())
            looks.emplace_back(number, pad.prompt, pad.popup, pad.statusText);
        if (std::exchange(looks_, looks) != looks) {
            removeEntries(this);
            for (const auto& [number, pad] : pads.entries())
                connect(addEntry(this, pad, runLater), &QAction::triggered,
                        [this, number] { choosePad(number); });
        }
        for (int place = 0; const auto& [number, pad] : pads.entries())
            actions()[place++]->setEnabled(isAvailable(pad));
    }

    std::function<QString()> name_;
    std::vector<Look> looks_;
    bool scheduled_ = false;
    static inline std::vector<MenuBar*> all_;
    static inline bool lettersScheduled_ = false;
};

/// Takes hot keys and shortcuts before any control sees them.
class CommandKeys : public QObject {
public:
    using QObject::QObject;

private:
    static std::optional<Work> actionOf(QKeyCombination key) {
        if (!Desktop::exists() || QApplication::activePopupWidget() ||
            dialogParent()->property(promptProperty).toBool())
            return {};
        if (const MenuEntry* hotKey = findHotKey(key))
            return [entry = *hotKey] { runEntry(entry); };
        if (const auto window = Window::active(); window && window->claimsKey(key))
            return {};
        if (key == QKeyCombination(Qt::Key_F10))
            return MenuBar::firstPadAction();
        return MenuBar::shortcutAction(key);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            MenuBar::leaveAfterEscape();
        if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
            if (const std::optional<Work> action =
                    actionOf(static_cast<QKeyEvent*>(event)->keyCombination())) {
                event->accept(); // an accepted override comes back as a key press
                if (type == QEvent::KeyPress)
                    guarded(*action);
                return true;
            }
        }
        return false;
    }
};

/// Where a pop-up menu without a place of its own opens: at the mouse when it points into the active window,
/// as after a click; else, as after a key, under the control that has the focus, so that it does not open in
/// a corner of the screen far from the work.
QPoint popupPlace() {
    const QPoint cursor = QCursor::pos();
    const QWidget* window = QApplication::activeWindow();
    if (!window || window->frameGeometry().contains(cursor))
        return cursor;
    if (const QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window)
        return focus->mapToGlobal(QPoint(0, focus->height()));
    return window->mapToGlobal(window->rect().center());
}

} // namespace

QMenuBar* newMainMenuBar(QWidget* parent) {
    auto* bar = new MenuBar(mainMenu, parent);
    qApp->installEventFilter(new CommandKeys(bar));
    return bar;
}

QMenuBar* newMenuBar(const QString& menuName, QWidget* parent) {
    return new MenuBar([menuName] { return menuName; }, parent);
}

bool showMenu(const Menu& menu) {
    requireNoTransaction();
    const auto chosen = std::make_shared<std::optional<MenuEntry>>();
    const QPointer popup = new QMenu(dialogParent());
    const auto cleanUp = qScopeGuard([&] { delete popup; });
    if (!menu.title.trimmed().isEmpty())
        addTitle(popup, menu.title.trimmed());
    addEntries(popup, menu, [chosen](const MenuEntry& entry) { *chosen = entry; });
    popup->popup(menu.position ? mainWindow().mapToGlobal(*menu.position) : popupPlace());
    // A pop-up is answered by keys: it starts on its first entry, as a Down would put it there, so that
    // Return takes that entry and the arrows go on from it. A first entry that is a menu is only lit, not
    // opened, until the user goes into it.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(popup, &down);
    if (!waitUntil([&] { return !popup || popup->isHidden(); }) || !*chosen)
        return false;
    runEntry(**chosen);
    return true;
}

bool showMenu(const QString& name) {
    const Menu* menu = findMenu(name);
    if (!menu)
        throw Error("Nabídka " + name + " není definována.");
    return showMenu(*menu);
}

} // namespace tavelorn
