#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace tavelorn {

/// A file of a ZIP archive, under its name without a folder.
struct ZipEntry {
    QString name;
    QByteArray content;
};

/// The bytes of a ZIP archive that holds the entries deflated, with no folder entries. Names are stored in
/// UTF-8 and marked so; the time of each entry is the one given, as ZIP stores it, to two seconds.
QByteArray zipArchive(const std::vector<ZipEntry>& entries, const QDateTime& modified);

} // namespace tavelorn
