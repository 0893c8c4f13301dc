/*
 * Makes folders and empty files closed to other accounts by handing the mode to mkdir and open
 * themselves. Both functions resolve the path first and throw through fail(), which reads errno,
 * so no other call may come between a failure and fail().
 */
#include "platform/files/group_files.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelorn {
namespace {

constexpr mode_t folderMode = S_IRWXU | S_IRWXG;
constexpr mode_t fileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP;

[[noreturn]] void fail(const char* action, const QString& path) {
    const QString reason = qt_error_string(errno);
    throw Error(QString("Nelze %1 %2: %3").arg(action, path, reason));
}

} // namespace

void makeGroupFolder(const QString& path) {
    // Made with its mode rather than changed after, so that no other account opens anything in it meanwhile.
    const QString wanted = QDir::cleanPath(QFileInfo(resolvePath(path)).absoluteFilePath());
    // Walks up but prepends, so parents are made first: with only /a there, /a/b/c gives /a/b,
    // then /a/b/c.
    QStringList missing;
    for (QString folder = wanted; !QFileInfo::exists(folder) && !QDir(folder).isRoot();
         folder = QFileInfo(folder).path())
        missing.prepend(folder);
    for (const QString& folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), folderMode) != 0 && errno != EEXIST)
            fail("vytvořit složku", path);
    // EEXIST also passes for a plain file; no call has failed here, so errno is set by hand.
    if (!QFileInfo(wanted).isDir()) {
        errno = ENOTDIR;
        fail("vytvořit složku", path);
    }
}

void makeGroupFile(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(resolvePath(path)).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, fileMode);
    if (descriptor < 0)
        fail("vytvořit soubor", path);
    ::close(descriptor);
}

} // namespace tavelorn
