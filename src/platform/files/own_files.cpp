/*
 * Reads a file whole, or replaces it through a temporary file renamed over the old name. The order
 * matters: look at what holds the name, write and flush the content, rename, then flush the
 * folder. A failing step throws, and scope guards close the descriptor and unlink the temporary
 * file on the way out.
 */
#include "platform/files/own_files.h"

#include "platform/values/error.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavelorn {
namespace {

[[noreturn]] void fail(const char* action, const QString& path, const QString& reason) {
    throw Error(QString("Nelze %1 %2: %3").arg(action, path, reason));
}

[[noreturn]] void failWithSystem(const char* action, const QString& path) {
    fail(action, path, QString::fromLocal8Bit(std::strerror(errno)));
}

/// A link would let the new content land where the link points, or cut the link off from its file.
void checkReplaceable(const QString& path, const QByteArray& name) {
    // lstat describes a link itself, where stat would describe its target. A missing file passes,
    // since there is nothing to replace.
    struct stat found {};
    if (::lstat(name.constData(), &found) != 0) {
        if (errno != ENOENT)
            failWithSystem("zapsat soubor", path);
    } else if (S_ISLNK(found.st_mode)) {
        fail("zapsat soubor", path, "je to odkaz na jiný soubor");
    } else if (!S_ISREG(found.st_mode)) {
        fail("zapsat soubor", path, "není to obyčejný soubor");
    }
}

void writeWhole(int file, const QByteArray& content, const QString& path) {
    // write may take only part: if 4 of 10 bytes go, the next call offers the other 6. An
    // interrupted call returns -1, counts as 0 and is repeated.
    for (qsizetype written = 0; written < content.size();) {
        const ssize_t step = ::write(file, content.constData() + written, content.size() - written);
        if (step < 0 && errno != EINTR)
            failWithSystem("zapsat soubor", path);
        written += std::max<ssize_t>(step, 0);
    }
    // Flushed before the caller renames, or a crash could leave the name on incomplete content.
    if (::fsync(file) != 0)
        failWithSystem("zapsat soubor", path);
}

/// So that the new name outlives a crash of the machine.
void syncFolder(const QByteArray& folder, const QString& path) {
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        failWithSystem("zapsat soubor", path);
    const bool synced = ::fsync(handle) == 0;
    ::close(handle);
    if (!synced)
        failWithSystem("zapsat soubor", path);
}

} // namespace

std::optional<QByteArray> readOwnFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // exists() follows links, so a dangling link looks missing to it; the second test makes
        // that an error instead of an absent file.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return std::nullopt;
        fail("přečíst soubor", path, file.errorString());
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFile::NoError)
        fail("přečíst soubor", path, file.errorString());
    return content;
}

void replaceOwnFile(const QString& path, const QByteArray& content) {
    const QByteArray name = QFile::encodeName(path);
    checkReplaceable(path, name);
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // It lies beside the target because rename cannot cross file systems. mkostemp overwrites the
    // X's in this buffer, which then holds the real name.
    QByteArray temporary = folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    // Made anew, never opening what is there, and with no rights for others from its first moment.
    const int file = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0)
        failWithSystem("zapsat soubor", path);
    auto removeTemporary = qScopeGuard([&] { ::unlink(temporary.constData()); });
    {
        const auto close = qScopeGuard([&] { ::close(file); });
        if (::fchmod(file, S_IRUSR | S_IWUSR) != 0)
            failWithSystem("zapsat soubor", path);
        writeWhole(file, content, path);
    }
    if (::rename(temporary.constData(), name.constData()) != 0)
        failWithSystem("zapsat soubor", path);
    removeTemporary.dismiss();
    syncFolder(folder, path);
}

} // namespace tavelorn
