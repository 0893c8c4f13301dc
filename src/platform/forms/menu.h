#pragma once

#include "platform/forms/event_loop.h"

#include <QPoint>
#include <QString>

#include <concepts>
#include <map>
#include <optional>

namespace tavelorn {

/// The commands that act on the text being edited.
enum class EditCommand { Undo, Redo, Cut, Copy, Paste, Clear, SelectAll };

/// True, false, or a lambda that is asked whenever the entry is about to be shown or its shortcut is pressed.
class MenuCondition {
public:
    MenuCondition(bool value) : test_([value] { return value; }) {}
    template <std::predicate Test>
    MenuCondition(Test test) : test_(std::move(test)) {}

    bool holds() const { return test_(); }

private:
    std::function<bool()> test_;
};

/// An entry of a pop-up, or a pad of a menu bar.
struct MenuEntry {
    QString prompt; ///< "\<" marks the access key; "\-" alone is a separator
    Work action;
    QString popup; ///< the name of the pop-up that the entry opens in place of an action
    QString statusText;
    QString shortcut; ///< a key's name; works while the entry can be reached from the main menu bar
    MenuCondition enabled = true;
    bool checked = false;
    bool bold = false;
    QString icon;                    ///< a name of the icon theme
    std::optional<EditCommand> edit; ///< in place of an action
    bool validates = true;           ///< whether the field being typed in must be valid first
    QString name;                    ///< by which a pad is found

    static MenuEntry separator() { return {.prompt = "\\-"}; }
    bool isSeparator() const { return prompt.trimmed() == u"\\-"; }
};

/// A pop-up or a menu bar: entries in the order of their numbers, which may have gaps. It needs no display,
/// and may be changed at any time, also by one of its own entries.
class Menu {
public:
    QString title;                  ///< heads a pop-up that is shown by itself
    std::optional<QPoint> position; ///< of such a pop-up in the main window; at the mouse when not given

    /// Defines an entry, or redefines it in place.
    Menu& set(int number, MenuEntry entry);
    /// Defines an entry after the last one.
    Menu& add(MenuEntry entry);
    void remove(int number);
    /// These two do nothing when there is no such entry.
    void setEnabled(int number, MenuCondition enabled);
    void setChecked(int number, bool checked);

    const MenuEntry* entry(int number) const;
    /// The number of the entry of that name, or 0.
    int numberOf(const QString& name) const;
    const std::map<int, MenuEntry>& entries() const { return entries_; }

private:
    std::map<int, MenuEntry> entries_;
};

// Menus are known by name, in any letter case.

/// A new, empty menu, in place of any other of that name.
Menu& defineMenu(const QString& name);
Menu* findMenu(const QString& name);
void releaseMenu(const QString& name);
/// Hot keys go too.
void releaseAllMenus();

/// Makes a menu the bar of the main window. The empty name leaves it without one.
void setMainMenu(const QString& name);
QString mainMenu();

/// Shows a pop-up, waits, and runs the entry chosen before it returns. False when none was.
bool showMenu(const Menu& menu);
/// Throws Error when there is no menu of that name.
bool showMenu(const QString& name);

/// Binds a key in every window, modal ones too, ahead of controls and menu shortcuts. The empty action
/// unbinds it. Throws Error for a name that is no key.
void setHotKey(const QString& key, Work action, bool validates = true);

/// Asked before the action of an entry or a hot key that `validates`; false drops the action. The windows
/// use it to validate the field being typed in.
void setBeforeCommand(std::function<bool()> allow);

} // namespace tavelorn
