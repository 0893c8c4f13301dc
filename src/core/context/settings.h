#pragma once

#include <QString>

namespace tavelorn {

/// The text between the n-th <name> and the n-th </name>, in whichever case they are; empty when one is
/// missing.
QString VRATXMLPOLE(const QString& text, const QString& name, int n = 1);

/// A key of a settings file such as tcp_comm.ini; empty when the file or the key is missing.
QString readSetting(const QString& file, const QString& key);

/// A key of tavelorn.ini.
QString installationSetting(const QString& key);

} // namespace tavelorn
