#include "platform/files/private_folders.h"

#include "platform/values/error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelorn {
namespace {

/// A folder of the user's alone: a link there, or a folder that someone else owns or may enter, is none.
bool isOwnFolder(const QByteArray& path) {
    struct stat seen {};
    return !path.isEmpty() && lstat(path.constData(), &seen) == 0 && S_ISDIR(seen.st_mode) &&
           seen.st_uid == geteuid() && (seen.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QByteArray baseFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return isOwnFolder(runtime) ? runtime : QFile::encodeName(QDir::tempPath());
}

/// mkdtemp makes the folder for its owner alone and fails rather than use one that is there.
QString madeUnder(const QByteArray& base, const char* prefix) {
    QByteArray pattern = base + (base.endsWith('/') ? "" : "/") + prefix + "XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw Error(QString("Nelze vytvořit soukromý adresář v %1: %2")
                        .arg(QFile::decodeName(base), QString::fromLocal8Bit(std::strerror(errno))));
    return QFile::decodeName(pattern) + "/";
}

class RunFolder {
public:
    RunFolder() : path_(madeUnder(baseFolder(), "tavelorn-private-")) {}
    ~RunFolder() { QDir(path_).removeRecursively(); }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const QString& path() const { return path_; }

private:
    QString path_;
};

const RunFolder& runFolder() {
    static const RunFolder folder;
    return folder;
}

} // namespace

QString newPrivateFolder() {
    return madeUnder(QFile::encodeName(runFolder().path()), "");
}

void removePrivateFolder(const QString& folder) {
    const QString run = runFolder().path();
    QString path = QDir::cleanPath(folder);
    if (!path.startsWith(run) || path.size() <= run.size() || path.mid(run.size()).contains(u'/'))
        return;
    QDir(path).removeRecursively();
}

QString privateRunFolder() {
    return runFolder().path();
}

} // namespace tavelorn
