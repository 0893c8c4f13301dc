#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Unit;

/// What one run of a selective export needs of its setting, read as the counter was raised.
struct ExportRun {
    QString code;      ///< the export code, under which the export log records each document
    QString path;      ///< folder and numbered file name
    QString condition; ///< selects the document headers
    QString recipient;
    bool zip = false;
    bool withCodeLists = false;
    QString postCommand;
};

/// "FA0007.EXP": the trimmed prefix, the number in four digits at least, a point and the trimmed extension.
QString exportFileName(const QString& prefix, qint64 number, const QString& extension);

/// Raises the counter of the setting that `setting` stands on, in one write that no other writer can come
/// between, so that two users exporting at once get consecutive numbers, and reads the run. A number once
/// taken is never given back, whatever the export does with it.
ExportRun startExport(Cursor& setting);

/// The document headers of the set that the condition selects, in the order of their numbers.
Cursor selectedDocuments(const Unit& documents, const QString& condition);

/// Runs the selective export of the setting that `setting` stands on: the numbered file through the document
/// export, then the post-export command with the setting's selection still selected, then, when mail can be
/// sent and the user wants it, the mail.
void runSelectiveExport(Cursor& setting);

} // namespace tavelorn
