#pragma once

#include "platform/files/file_systems.h"
#include "platform/values/date.h"

#include <functional>

namespace tavelorn::archive {

/// The firm whose data folder is a piece of the folder's path, the first in the firm table; 0 for none.
int firmNumberOf(const QString& folder);
/// The archive's extension: the firm number in three digits, or four above 999.
QString extensionFor(int fino);
/// "AR" and the date as YYMMDD.
QString defaultName(Date day);

/// What the window shows while it packs.
struct PackingSteps {
    std::function<void(int files)> listed;
    std::function<void(const QString& text)> status;
    std::function<void()> advanced;
};

/// Packs every file that lies in the folder into an archive file, except backups (*.BAK). A database in the
/// folder goes in as a snapshot of one moment in an SQLite file of its name, whether it lives in files or on
/// the server, since its own files may change while they are read, or, on a server, only point to it. A
/// loose file that cannot be opened is told of and left out; a database that cannot be copied fails the
/// whole.
void pack(const QString& folder, const QString& archive, int level, const PackingSteps& steps = {});

/// Where the archive went.
enum class Placed { Whole, Volumes, Nothing };

/// Puts the packed archive into the target folder as NAME.EXT whole, or in volumes when the target is a
/// removable medium without room for it. A target without room that is not removable is told of with both
/// sizes, and gets nothing. `space` tells what the target now has.
Placed place(const QString& archive, const QString& target, const QString& name, const QString& extension,
             const std::function<DiskSpace()>& space);

} // namespace tavelorn::archive
