#pragma once

#include <QString>

namespace tavelorn {

/// Whether two paths lead to one folder, which need not exist.
bool isSameFolder(const QString& one, const QString& other);
/// Whether the program keeps its own files there, or empties it for its work.
bool isProgramFolder(const QString& folder);

/// Copies the report layouts of VZOR\OKNA that a firm's folder of layouts lacks.
void tvotokna(const QString& folder = {});

/// Replaces the rows of every table in `newFolder` by those that the table has in `oldFolder`, if it is
/// there.
void pripojdata(const QString& oldFolder, const QString& newFolder);

/// Moves the files of `oldFolder` to TEMPDATA\, and those of `newFolder` into their place. With `exchange`
/// the former go on to `newFolder`. A failure moves everything back and throws; false means that a folder is
/// missing.
bool rendata(const QString& oldFolder, const QString& newFolder, bool exchange = false);

/// Rebuilds every table of a firm through a work folder, and then mends the totals of its documents. Without
/// a number it asks for the firm.
void obnovdata(int fino = 0);

} // namespace tavelorn
