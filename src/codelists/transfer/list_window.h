#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// What the transfer procedures need of the window whose rows they move: any window that offers `aktali`
/// and a grid `polozky` with `modul`, `soubor`, `jednno` and `zdrojali`, as the code-list window does.
struct ListWindow {
    QString name;
    QString tableAlias; ///< of the whole code list
    QString rowsAlias;  ///< of the rows that the grid shows, in its order and under its filter
    QString viewCode;   ///< "SKCISL01"
};

/// The window that lent `gcislobj` for its pop-up, else the active one; none, after telling the user,
/// when it has no code list.
std::optional<ListWindow> listWindow();

/// The user's caption of a field in a view, or the field's name.
QString columnCaption(const QString& viewCode, const QString& field);

} // namespace tavelorn
