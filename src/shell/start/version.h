#pragma once

#include <QStringList>

namespace tavelorn {

/// Of the running program: "0.1.0".
QString programVersion();
/// Of a program file, read without running it; empty when the file is missing or carries none.
QString FileVersion(const QString& path);
/// The form in which versions are compared: "5.2.18.3" becomes "0005.0002.0018".
QString normalizedVersion(const QString& version);

/// A workstation may run a copy of its own. When the start folder has a newer program of the same name, this
/// starts an updater or tells the user, and answers true: the run must then end.
bool leaveToUpdater(const QString& runningProgram, const QStringList& arguments);

} // namespace tavelorn
