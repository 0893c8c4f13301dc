#pragma once

#include <QString>

namespace tavelorn {

/// Whether the path, or the nearest folder above it that exists, lies on a file system that another machine
/// serves, such as NFS or SMB, whose locks cannot be trusted.
bool isOnNetworkShare(const QString& path);

/// What the file system that holds a folder has room for.
struct DiskSpace {
    bool ready = false; ///< false when there is no such folder, or no medium in the drive
    qint64 free = 0;    ///< bytes that this user may still write
    qint64 total = 0;
    bool removable = false; ///< a medium that the user can change for another, such as a memory stick
};

DiskSpace diskSpaceAt(const QString& folder);

} // namespace tavelorn
