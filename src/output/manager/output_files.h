#pragma once

#include <QString>

#include <optional>

namespace tavelorn {

/// Asks where to save an output, starting in the user's export folder with the proposed name (by default the
/// printed document's) and the extension ("pdf"). The folder of the chosen file becomes the export folder at
/// once. Nothing when the user cancels.
std::optional<QString> askOutputFile(const QString& extension, const QString& proposed = {});

/// Makes the folder of a file that an output was saved to the user's export folder.
void rememberExportFolder(const QString& file);

/// Asks for an existing file to add to; nothing when the user cancels.
std::optional<QString> askExistingFile(const QString& extension);

/// The name of the printed document that the caller has lent as `_tisteny_doklad`, else "dokument".
QString printedDocumentName();

/// A temporary file that carries an output in a mail: the name (by default the printed document's) with the
/// extension, in a new folder of the run's own (platform/files/private_folders.h), where nothing is yet.
QString mailedOutputPath(const QString& extension, const QString& name = {});

/// Removes a file of mailedOutputPath() with its folder.
void removeMailedOutput(const QString& file);

/// A text that the caller has lent under that name; nothing when it lent none or another type.
std::optional<QString> lentText(const QString& name);

} // namespace tavelorn
