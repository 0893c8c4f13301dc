#pragma once

#include <QString>

namespace tavelorn {

/// Whether the path, or the nearest folder above it that exists, lies on a file system that another machine
/// serves, such as NFS or SMB, whose locks cannot be trusted.
bool isOnNetworkShare(const QString& path);

} // namespace tavelorn
