#pragma once

#include "platform/files/file_systems.h"
#include "platform/files/streams.h"
#include "platform/values/error.h"

#include <functional>

namespace tavelorn::archive {

// An archive that does not fit on a removable medium is cut into volumes NAME.001, NAME.002, …, one a
// medium. Each is framed by 12 bytes before and 12 after: the eight-character name, a mark ("*" on the
// first, "+" on the others before; "+" or "!" on the last after) and a three-digit number (its own before,
// the next one after).

constexpr int frameSize = 12;

QByteArray volumeFrame(const QByteArray& name, char mark, int number);
/// NAME.NNN in the folder.
QString volumeFile(const QString& folder, const QString& name, int number);

struct Volume {
    bool isVolume = false; ///< otherwise the file is a whole archive
    QString name;
    int number = 0;
    bool isFirst = false;
    bool isLast = false;
    int next = 0;
};

/// What the first and last 12 bytes of a file tell.
Volume recogniseVolume(const QString& path);

/// The failure's message as a sentence that another may follow.
QString sentenceOf(const Error& error);

/// Removes what a failed write left of an archive or a volume, so that nobody takes it for a whole one.
void discardUnfinished(const QString& path) noexcept;

/// Writes the rest of the archive onto media in the folder, changing them as `medium` asks the user to.
/// `space` tells what the medium now in the drive holds. A volume that cannot be written is asked for
/// again on another medium. False when the user gives up.
bool fddzapis(FileStream& archive, const QString& folder, const QString& name,
              const std::function<DiskSpace()>& space);

} // namespace tavelorn::archive
