#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tavelorn {

// The user's own files outside any installation, such as the password file of the database client. Their
// paths are the system's, taken as they are: no letter case is matched and no start folder is put before
// them. Whatever fails throws Error with the path and the system's reason.

/// The file's content, or nothing when there is no file.
std::optional<QByteArray> readOwnFile(const QString& path);

/// Replaces the file with `content` in one step, or makes it, readable and writable by this account alone:
/// the content goes into a new file in the same folder, which then takes the file's name, so that a failure
/// leaves the old file whole. A link in the file's place is refused, neither followed nor replaced.
void replaceOwnFile(const QString& path, const QByteArray& content);

} // namespace tavelorn
