#pragma once

#include "platform/files/paths.h"
#include "platform/files/private_folders.h"

#include <QDirIterator>

namespace tavelorn {

/// Whether a file made for a mail has that name in a folder of its own among the run's private folders, and
/// not in the temporary folder, whose names anyone can guess and plant.
inline bool isMailedOutput(const QString& path, const QString& name) {
    const QString run = privateRunFolder(), folder = folderOf(path);
    return fileNameOf(path) == name && folder.startsWith(run) && folder.size() > run.size() + 1 &&
           !folder.mid(run.size()).chopped(1).contains(u'/');
}

/// The files left in the run's private folders.
inline QStringList privateFilesLeft() {
    QStringList files;
    QDirIterator found(privateRunFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << found.next();
    return files;
}

} // namespace tavelorn
