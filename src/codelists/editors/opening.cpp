/*
 * Opens editor windows, one per public name, and keeps a row from being deleted while it is
 * edited. `openEditor` brings an open window forward, or else locks the row, shows the editor and
 * gives the lock back if no editor came of it. `isFreeToDelete` looks for a holder among this
 * program's own windows first, then among other logins.
 */
#include "codelists/editors/opening.h"

#include "codelists/editors/baseedit.h"
#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "handles/listrow.h"
#include "handles/sylusk.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {

QString editorName(const QString& className) {
    return "P" + upper(className.trimmed()) + "OBJ";
}

std::shared_ptr<Window> openEditor(const QString& className, const Cursor& table,
                                   const EditRequest& request) {
    if (isBlank(className)) {
        Chyba("SYSTEM", 10);
        return nullptr;
    }
    const QString name = request.name.isEmpty() ? editorName(className) : request.name;
    // This comes before any lock is taken; the row and the mode asked for are not passed on to the
    // open window.
    if (Window::named(name))
        return showNamedWindow(name, className);

    soubor row(table.clone());
    const bool isNew = request.mode == EditMode::New;
    const bool locked = request.mode == EditMode::Edit && ZamkniD(*row);
    // The lock is the editor's to release, but only once there is an editor.
    const auto unlockUnlessOpen = [&] {
        if (locked && !Window::named(name))
            OdemkniD(*row);
    };
    try {
        // The second flag is true for View and for an Edit that got no lock, and false for New,
        // which takes none.
        const auto editor = showNamedWindow(
            name, className, {isNew, !isNew && !locked, row.soubali(), request.list, request.extra});
        if (!editor)
            unlockUnlessOpen();
        return editor;
    } catch (const std::exception&) {
        unlockUnlessOpen();
        throw;
    }
}

bool isFreeToDelete(const Cursor& row) {
    // A table without this field has nowhere to name a holder, so its rows count as free.
    if (!row.has(listrow::ajmeno))
        return true;
    const bool isOpenHere = std::ranges::any_of(Window::all(), [&](const auto& window) {
        const auto* editor = dynamic_cast<const baseedit*>(window.get());
        return editor && editor->holdsLockOf(row);
    });
    if (!isOpenHere && !isEditedByOther(row.record()))
        return true;
    Cursor users = openTable(sylusk::table, "userident");
    users.seek(row[listrow::ajmeno]);
    const Alias holder{"lusk", users};
    Chyba("SYSTEM", 6, {.afterTransaction = true});
    return false;
}

} // namespace tavelorn
