#include "output/manager/output_files.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/open_tables.h"
#include "handles/sylusk.h"
#include "platform/files/paths.h"
#include "platform/files/private_folders.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"

namespace tavelorn {

void rememberExportFolder(const QString& file) {
    Cursor users = openTable(sylusk::table, "jmeno");
    if (users.seek(session().gaktjmeno, session().gfino))
        users.update({{sylusk::pathexp, storedPath(folderOf(resolvePath(file)))}});
}

std::optional<QString> lentText(const QString& name) {
    const std::optional<Value> value = variables::find(name);
    if (!value || !value->is(ValueType::Text))
        return std::nullopt;
    return value->text();
}

/// The printed document's number comes from data, and is made safe before it names a file.
QString printedDocumentName() {
    const std::optional<QString> document = lentText("_tisteny_doklad");
    const QString name = document ? safeFileName(*document) : QString();
    return name.isEmpty() ? QString("dokument") : name;
}

/// A name in a shared folder could be guessed and a link or a file planted under it before the print; a
/// folder of the run's own holds nothing but what this output writes.
QString mailedOutputPath(const QString& extension, const QString& name) {
    return newPrivateFolder() + (name.isEmpty() ? printedDocumentName() : name) + "." + extension;
}

void removeMailedOutput(const QString& file) {
    removePrivateFolder(folderOf(file));
}

std::optional<QString> askOutputFile(const QString& extension, const QString& proposed) {
    const QString folder = asFolder(userRow()[sylusk::pathexp]);
    const QString name = proposed.isEmpty() ? printedDocumentName() : proposed;
    const std::optional<QString> file = prompter().askPath({.kind = FileRequest::Save,
                                                            .title = "Název souboru:",
                                                            .path = folder + name + "." + extension,
                                                            .extensions = extension});
    if (file)
        rememberExportFolder(*file);
    return file;
}

std::optional<QString> askExistingFile(const QString& extension) {
    return prompter().askPath({.kind = FileRequest::Open,
                               .title = "Výběr souboru",
                               .path = asFolder(userRow()[sylusk::pathexp]),
                               .extensions = extension});
}

} // namespace tavelorn
