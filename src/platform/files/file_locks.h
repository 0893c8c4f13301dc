#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

namespace tavelorn {

/// Numbered locks on one file. They hold against other processes and against other FileLocks of this one, and
/// end with their owner, however it ends. Programs that the owner starts do not inherit them.
class FileLocks {
public:
    enum class Mode { Shared, Exclusive };

    /// Creates the file when it is missing. Throws Error when it cannot be opened for writing.
    explicit FileLocks(const QString& path);
    /// Null when the file is missing.
    static std::unique_ptr<FileLocks> ofExisting(const QString& path);
    FileLocks(const FileLocks&) = delete;
    FileLocks& operator=(const FileLocks&) = delete;
    ~FileLocks();

    /// Takes the lock, or changes its mode; a refusal leaves what was held.
    bool tryLock(std::int64_t number, Mode mode = Mode::Exclusive);
    bool lock(std::int64_t number, std::chrono::milliseconds patience, Mode mode = Mode::Exclusive);
    void unlock(std::int64_t number);
    /// The `count` locks from `first` on, all or none: one step for them all.
    bool tryLockRange(std::int64_t first, std::int64_t count, Mode mode = Mode::Exclusive);
    void unlockRange(std::int64_t first, std::int64_t count);
    /// Whether someone else holds it so that `mode` would be refused.
    bool isTaken(std::int64_t number, Mode mode = Mode::Exclusive) const;
    /// Whether the file has been removed since it was opened; its locks then keep nobody out.
    bool isRemoved() const;

private:
    FileLocks(int descriptor, const QString& path);

    int descriptor_ = -1;
    QString path_;
};

} // namespace tavelorn
