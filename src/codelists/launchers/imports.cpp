/*
 * Launches the imports: IMPCISL runs a given command on a chosen file, SYSIMPCISL opens the import
 * dialog on a table, and IMPROZKLKOD lets a created object work on a document window.
 */
#include "codelists/launchers/imports.h"

#include "codelists/transfer/import_dialog.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/controls/table_member.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

/// The user's import folder, or the one to which a file IMPNAVI.PAT in it points.
QString importFolder() {
    const QString own = asFolder(userRow()[sylusk::pathimp].trimmed());
    const QString folder = folderExists(own) ? own : QString();
    const QString pointer = folder + "IMPNAVI.PAT", key = "ZDRCESTA:";
    if (fileExists(pointer)) {
        for (QString line : readText(pointer).split(u'\n')) {
            // The first line that starts with the key decides, and the match is case-sensitive.
            // The loop takes a copy of the line because remove() changes it.
            if (line.startsWith(key))
                return asFolder(line.remove(key).trimmed());
        }
    }
    return folder;
}

} // namespace

void IMPCISL(const QString& prompt, const QString& action) {
    const std::optional<QString> path = prompter().askPath({.title = prompt, .path = importFolder()});
    if (!path)
        return;
    // This comes after the file question, so a cancelled choice ends without a message even when
    // the action is blank.
    if (isBlank(action)) {
        Chyba("IMPORT", 1);
        return;
    }
    // A named local, so that `_impsoubor` lasts until runCommand() has returned.
    const Scope lent{{"_impsoubor", resolvePath(*path)}};
    runCommand(action);
}

/// The dialog is modal, since the table that it fills is open only until it closes.
void SYSIMPCISL(const QString& table, const QString& tag) {
    const soubor target(table, tag);
    if (const auto dialog = Window::create<impcisl>(target.soubali())) {
        dialog->setPublicName("_CislObj");
        dialog->showModal();
    }
}

void IMPROZKLKOD(const QString& documentWindow) {
    if (const auto choice =
            Window::from(registry().create("improzklkod", {"_improzklkod", documentWindow, ""})))
        choice->callMethod("VRATKOD", {});
}

} // namespace tavelorn
