#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Window;

enum class EditMode {
    New,
    Edit, ///< under the row's edit lock; read-only when another login has that
    View,
};

struct EditRequest {
    EditMode mode = EditMode::Edit;
    QString list; ///< the public name of the list window that asks, if one does
    Value extra;  ///< the editor's `doplnkovyparametr`
    QString name; ///< its public name, when that is not editorName()
};

/// The public name of an editor class: "PSKJLEDOBJ".
QString editorName(const QString& className);

/// Shows an editor for the table's current row, or for a new one. Each class has one editor at a time, so one
/// that is open is only brought forward. Null when none opens.
std::shared_ptr<Window> openEditor(const QString& className, const Cursor& table,
                                   const EditRequest& request = {});

/// False, after telling the user, while the current row is open for editing, by this login or by another.
bool isFreeToDelete(const Cursor& row);

} // namespace tavelorn
