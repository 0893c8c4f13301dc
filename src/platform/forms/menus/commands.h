#pragma once

// What the widgets of the menus need of the model.

#include "platform/forms/menu.h"

#include <Qt>

namespace tavelorn {

/// Runs an entry's action or edit command.
void runEntry(const MenuEntry& entry);

/// A condition that fails is reported, and counts as false.
bool isAvailable(const MenuEntry& entry);

const MenuEntry* findHotKey(QKeyCombination key);
/// The enabled entry with that shortcut that can be reached from the menu through enabled entries.
std::optional<MenuEntry> findShortcut(const QString& menuName, QKeyCombination key);

/// Told of every change to any menu.
void setMenuObserver(Work changed);

} // namespace tavelorn
