#pragma once

#include <QString>

namespace tavelorn {

class Window;

// Menus are rows of a table; data/template/sypopu/README.md says how they are written.

enum class MenuTable {
    Firm,       ///< SYPOPU00
    BeforeLogin ///< MAIN\SYMENU00
};

struct MenuOptions {
    /// A menu bar, not a pop-up. It becomes the bar of `window`, or else of the main window.
    bool bar = false;
    /// "g_" and the type when not given, or "gm_" and the type for a bar.
    QString name;
    /// Redefines the entries of a pop-up that exists, and leaves its title and place.
    bool obnov = false;
    Window* window = nullptr;
    MenuTable table = MenuTable::Firm;
};

/// Builds the menu, with the pop-ups below it, from the rows whose type begins with `type`, and gives its
/// name. Access formulas are evaluated now.
///     GENMENU("MAIN", {.bar = true, .name = "_MSYSMENU"});
QString GENMENU(const QString& type, const MenuOptions& options = {});

/// Applies the access formulas again to a pop-up of the firm's, or to the main menu bar, and to all below.
void PRISMENU(const QString& type, bool bar = false, const QString& popupName = {});

/// Builds a pop-up of the firm's, shows it and runs the entry chosen, which sees what the caller lends:
///     Scope lent{{"gendoklobj", this}};
///     showPopup("FVAKCE");
/// False when nothing was chosen.
bool showPopup(const QString& type);
/// Whether it would offer anything; a button that opens an empty one is better hidden.
bool hasPopup(const QString& type);

/// Switches `gsydata`, and with it the data toolbar and the data menu.
void zmensd();

} // namespace tavelorn
