#include "platform/forms/menu.h"

#include "platform/forms/keys.h"
#include "platform/forms/menus/commands.h"

#include <QSet>

namespace tavelorn {
namespace {

std::map<QString, Menu> menus;
std::map<QString, MenuEntry> hotKeys;
QString mainMenuName;
std::function<bool()> beforeCommand;
Work observer;

void changed() {
    if (observer)
        observer();
}

/// The key by which every text control knows the command.
QString keyOf(EditCommand command) {
    constexpr std::array keys{"CTRL+Z", "CTRL+SHIFT+Z", "CTRL+X", "CTRL+C", "CTRL+V", "DEL", "CTRL+A"};
    return keys[std::size_t(command)];
}

/// Searches without asking a condition until a shortcut fits, since this runs on every key.
std::optional<MenuEntry> findShortcut(const QString& menuName, QKeyCombination key, QSet<QString> path) {
    const Menu* menu = findMenu(menuName);
    if (!menu || path.contains(menuName))
        return {};
    path.insert(menuName);
    for (const auto& [number, entry] : menu->entries()) {
        std::optional<MenuEntry> found;
        if (!entry.shortcut.isEmpty() && isKey(key, entry.shortcut) &&
            !(entry.edit && isKey(key, keyOf(*entry.edit))))
            found = entry;
        else if (!entry.popup.isEmpty())
            found = findShortcut(entry.popup, key, path);
        if (found && isAvailable(entry))
            return found;
    }
    return {};
}

} // namespace

Menu& Menu::set(int number, MenuEntry entry) {
    entries_.insert_or_assign(number, std::move(entry));
    changed();
    return *this;
}

Menu& Menu::add(MenuEntry entry) {
    return set(entries_.empty() ? 1 : entries_.rbegin()->first + 1, std::move(entry));
}

void Menu::remove(int number) {
    entries_.erase(number);
    changed();
}

void Menu::setEnabled(int number, MenuCondition enabled) {
    if (entries_.contains(number))
        entries_.at(number).enabled = std::move(enabled);
    changed();
}

void Menu::setChecked(int number, bool checked) {
    if (entries_.contains(number))
        entries_.at(number).checked = checked;
    changed();
}

const MenuEntry* Menu::entry(int number) const {
    return entries_.contains(number) ? &entries_.at(number) : nullptr;
}

int Menu::numberOf(const QString& name) const {
    for (const auto& [number, entry] : entries_)
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return number;
    return 0;
}

Menu& defineMenu(const QString& name) {
    changed();
    return menus[name.toUpper()] = Menu{};
}

Menu* findMenu(const QString& name) {
    const auto found = menus.find(name.toUpper());
    return found == menus.end() ? nullptr : &found->second;
}

void releaseMenu(const QString& name) {
    menus.erase(name.toUpper());
    changed();
}

void releaseAllMenus() {
    menus.clear();
    hotKeys.clear();
    setMainMenu({});
}

void setMainMenu(const QString& name) {
    mainMenuName = name;
    changed();
}

QString mainMenu() {
    return mainMenuName;
}

void setHotKey(const QString& key, Work action, bool validates) {
    const QString name = keyName(Keystroke::named(key).key);
    if (action)
        hotKeys.insert_or_assign(name, MenuEntry{.action = std::move(action), .validates = validates});
    else
        hotKeys.erase(name);
}

void setBeforeCommand(std::function<bool()> allow) {
    beforeCommand = std::move(allow);
}

void runEntry(const MenuEntry& entry) {
    if (entry.edit)
        injectKey(keyOf(*entry.edit));
    else if (entry.action && (!entry.validates || !beforeCommand || beforeCommand()))
        entry.action();
}

bool isAvailable(const MenuEntry& entry) {
    try {
        return entry.enabled.holds();
    } catch (...) {
        // Reported later: a message box must not open while a menu is being laid out.
        post([failure = std::current_exception()] { std::rethrow_exception(failure); });
        return false;
    }
}

const MenuEntry* findHotKey(QKeyCombination key) {
    const auto found = hotKeys.find(keyName(key));
    return found == hotKeys.end() ? nullptr : &found->second;
}

std::optional<MenuEntry> findShortcut(const QString& menuName, QKeyCombination key) {
    return findShortcut(menuName, key, {});
}

void setMenuObserver(Work changed) {
    observer = std::move(changed);
}

} // namespace tavelorn
