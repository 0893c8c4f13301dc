#pragma once

#include "platform/files/streams.h"

#include <QStringList>

#include <functional>

namespace tavelorn::archive {

// A firm archive is a row of entries and nothing else: a file's bare name in code page 1250, a zero byte, the
// length of the stream in five base-255 digits, most significant first, and the file's content as one zlib
// stream. The data exchange carries the same body, so the bytes must not change.

/// The five digits of a stream's length; none of them is 255.
QByteArray lengthDigits(qint64 length);
/// The length that five digits give, or -1 when one is 255 or they are fewer.
qint64 lengthOf(QByteArrayView digits);
/// The name of the file, in the folder it is restored to, that an entry names: a bare file name without its
/// trailing blanks, neither "." nor "..", without a folder separator or a drive colon; empty for one that
/// would leave the folder.
QString restoredName(const QString& entryName);

/// Appends the file at `path` as an entry named `name`, streaming it so that memory does not grow with it.
void appendEntry(FileStream& archive, const QString& name, const QString& path, int level);

/// What reading an archive met.
struct Reading {
    QStringList written;
    /// Entries whose stream did not inflate, with zlib's code; their files are not written.
    std::vector<std::pair<QString, int>> damaged;
    /// Entries whose name would leave the folder; they are skipped.
    QStringList outside;
    /// The archive ends inside an entry's name, length or stream.
    bool cutOff = false;
    /// The entry in which it ends, when its name is whole.
    QString cutIn;
    /// What stopped the files being written where they belong, naming the file; those after it are missing.
    QString stopped;

    bool isComplete() const { return damaged.empty() && outside.isEmpty() && !cutOff && stopped.isEmpty(); }
};

/// Called before each entry with its name, and after it with the position reached in the archive.
struct ReadingSteps {
    std::function<void(const QString& name)> entry;
    std::function<void(qint64 position)> done;
};

/// Writes every entry of the archive into `folder`, or with an empty one only checks that each would be
/// written whole. A later entry of a name replaces an earlier one.
Reading readEntries(const QString& archive, const QString& folder, const ReadingSteps& steps = {});

} // namespace tavelorn::archive
