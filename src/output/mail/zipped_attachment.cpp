/*
 * Reads the files that exist into memory and writes them as one archive.
 */
#include "output/mail/zipped_attachment.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/zip_archive.h"

namespace tavelorn {

QString zippedAttachments(const QStringList& paths) {
    std::vector<ZipEntry> entries;
    for (const QString& path : paths) {
        if (fileExists(path))
            entries.push_back({fileNameOf(path), readBytes(path)});
    }
    // Needs at least one path: "a.pdf" in front gives "a.pdf.zip", even when that file was left
    // out.
    const QString archive = paths.front() + ".zip";
    writeBytes(archive, zipArchive(entries, QDateTime::currentDateTime()));
    return archive;
}

} // namespace tavelorn
