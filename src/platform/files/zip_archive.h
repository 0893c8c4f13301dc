#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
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

/// The files of a ZIP archive, stored or deflated, each under the last part of its name; folder entries are
/// passed over. Nothing when the archive is not one, is cut or damaged, a file's checksum is wrong, a method
/// is another, or the files would hold more than `limit` bytes together: a received archive is read whole or
/// not at all, and its own claims never decide how much memory it takes.
std::optional<std::vector<ZipEntry>> zipEntries(QByteArrayView archive, qsizetype limit);

} // namespace tavelorn
