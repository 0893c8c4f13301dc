#pragma once

#include <QString>
#include <QStringList>

namespace tavelorn {

// Paths are stored and built the way installations have them: with backslashes, in any letter case, relative
// to the start folder ("MAIN\", "data\firma1\"). Every function of this folder takes such a path.

/// The folder of the installation, absolute. At first it is the process's current folder.
QString startFolder();
void setStartFolder(const QString& folder);

/// The user's own folder of documents, absolute, where what he saves belongs rather than among the
/// installation's database files; his home folder on a system that names none.
QString documentsFolder();

/// Where a file dialog asked for `path` starts: the path itself when it names a folder, else the user's
/// documents folder, with the file name that the path proposes.
QString dialogStart(const QString& path);

/// The absolute path that the operating system knows. Each step is matched with what exists, an exact match
/// first, then ignoring case; steps that do not exist yet keep their spelling.
QString resolvePath(const QString& path);

/// The reverse, for a path that the user picked: relative with backslashes when inside the start folder.
QString storedPath(const QString& systemPath);

/// With exactly one separator at the end; the empty path, which means the start folder, stays empty.
QString asFolder(const QString& path);
/// "MAIN\" of "MAIN\SYERHL00.DBF"
QString folderOf(const QString& path);
/// "SYERHL00.DBF"
QString fileNameOf(const QString& path);
/// "SYERHL00"
QString baseNameOf(const QString& path);
/// "DBF"
QString extensionOf(const QString& path);

/// Whether a name fits a mask with "?" and "*", ignoring case.
bool matchesMask(const QString& name, const QString& mask);

/// A text from data made into the name of one file in a folder: whatever would name another folder, or is
/// not allowed in a name on some system, becomes "_". Empty when nothing is left of it.
QString safeFileName(const QString& text);

} // namespace tavelorn
