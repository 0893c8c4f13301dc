/*
 * Takes, tests and releases locks through fcntl() on a descriptor that the object owns from
 * construction to destruction. A lock's number is its byte offset, which may lie past the end of
 * the file, so nothing is written to it. A refusal because another holder is in the way comes back
 * as false, while other failures of the system throw Error.
 */
#include "platform/files/file_locks.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <thread>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;

// Reads errno, so it has to follow the failed call before anything else can change it.
[[noreturn]] void fail(const QString& path) {
    const QString reason = qt_error_string(errno);
    throw Error(QString("Se souborem zámků %1 nelze pracovat: %2").arg(path, reason));
}

int openForLocking(const QString& path, int flags) {
    const QByteArray name = QFile::encodeName(resolvePath(path));
    // Another account that could open it could hold its locks, and so every writer of the store, at bay.
    return ::open(name.constData(), O_RDWR | O_CLOEXEC | flags, 0660);
}

/// A lock is one byte of the file. It belongs to the open file, not to the process (F_OFD_*).
struct flock bytesAt(std::int64_t number, short type, std::int64_t count = 1) {
    // An offset cannot be negative, so the sign bit is dropped: -1 locks byte 2^63 - 1. The
    // unnamed l_pid becomes 0, which the F_OFD_* commands demand.
    return {.l_type = type,
            .l_whence = SEEK_SET,
            .l_start = number & std::numeric_limits<std::int64_t>::max(),
            .l_len = count};
}

short lockType(FileLocks::Mode mode) {
    return mode == FileLocks::Mode::Shared ? F_RDLCK : F_WRLCK;
}

} // namespace

FileLocks::FileLocks(const QString& path) : FileLocks(openForLocking(path, O_CREAT), path) {}

FileLocks::FileLocks(int descriptor, const QString& path) : descriptor_(descriptor), path_(path) {
    if (descriptor_ < 0)
        fail(path_);
}

std::unique_ptr<FileLocks> FileLocks::ofExisting(const QString& path) {
    const int descriptor = openForLocking(path, 0);
    // A missing file alone gives null; another failure, such as a refused permission, goes on to
    // the constructor, which throws.
    if (descriptor < 0 && errno == ENOENT)
        return nullptr;
    return std::unique_ptr<FileLocks>(new FileLocks(descriptor, path));
}

FileLocks::~FileLocks() {
    ::close(descriptor_);
}

bool FileLocks::tryLock(std::int64_t number, Mode mode) {
    struct flock byte = bytesAt(number, lockType(mode));
    if (::fcntl(descriptor_, F_OFD_SETLK, &byte) == 0)
        return true;
    // POSIX lets a conflicting lock be reported by either code.
    if (errno != EAGAIN && errno != EACCES)
        fail(path_);
    return false;
}

bool FileLocks::lock(std::int64_t number, std::chrono::milliseconds patience, Mode mode) {
    // The system's own waiting has no time limit.
    const auto start = std::chrono::steady_clock::now();
    // The try comes before the look at the time, so a patience of 0 still makes one attempt.
    // Pauses double from 100 µs to 3200 and then stay at 5000.
    for (std::chrono::microseconds pause = 100us; !tryLock(number, mode);
         pause = std::min(pause * 2, 5000us)) {
        if (std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) >=
            patience)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

void FileLocks::unlock(std::int64_t number) {
    struct flock byte = bytesAt(number, F_UNLCK);
    if (::fcntl(descriptor_, F_OFD_SETLK, &byte) != 0)
        fail(path_);
}

/// The system takes a stretch whole or not at all.
bool FileLocks::tryLockRange(std::int64_t first, std::int64_t count, Mode mode) {
    // These are the same bytes that the single locks use: first 5 with count 3 covers locks 5, 6
    // and 7. The count must be positive, as fcntl() takes a length of 0 for everything from the
    // start onward.
    struct flock bytes = bytesAt(first, lockType(mode), count);
    if (::fcntl(descriptor_, F_OFD_SETLK, &bytes) == 0)
        return true;
    if (errno != EAGAIN && errno != EACCES)
        fail(path_);
    return false;
}

void FileLocks::unlockRange(std::int64_t first, std::int64_t count) {
    struct flock bytes = bytesAt(first, F_UNLCK, count);
    if (::fcntl(descriptor_, F_OFD_SETLK, &bytes) != 0)
        fail(path_);
}

bool FileLocks::isTaken(std::int64_t number, Mode mode) const {
    struct flock byte = bytesAt(number, lockType(mode));
    // The call takes no lock. It overwrites `byte` with a lock that stands in the way, or sets
    // just its type to F_UNLCK when there is none; locks held through this descriptor do not
    // count.
    if (::fcntl(descriptor_, F_OFD_GETLK, &byte) != 0)
        fail(path_);
    return byte.l_type != F_UNLCK;
}

bool FileLocks::isRemoved() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        fail(path_);
    // The open file is asked, not the path, so a new file under the same name does not hide the
    // removal.
    return status.st_nlink == 0;
}

} // namespace tavelorn
