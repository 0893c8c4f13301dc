#pragma once

#include "platform/files/file_locks.h"
#include "platform/storage/rows.h"

#include <functional>
#include <map>
#include <span>

namespace tavelorn::sqlite {

/// The locks of one connection to a store, held on a side file. The database file itself will not do: closing
/// any descriptor of it would drop the locks that SQLite holds there.
///
/// Each level is held shared by those who work below it. An open connection shares the store, and a record
/// lock shares its table.
class StoreLocks {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    /// Throws Error when the file cannot be opened for writing.
    explicit StoreLocks(const QString& path) : file_(path) {}

    /// Announces the connection. False while another one has the store for itself.
    bool tryEnter();
    bool tryLockStore();
    void unlockStore();
    bool tryLockTable(const QString& table);
    void unlockTable(const QString& table);
    bool tryLockRow(const QString& table, RecordNumber number);
    void unlockRow(const QString& table, RecordNumber number);
    /// As many row locks, all or none, each stretch of neighbouring rows that none holds taken by one step.
    bool tryLockRows(const QString& table, std::span<const RecordNumber> numbers);
    void unlockRows(const QString& table, std::span<const RecordNumber> numbers);

    // What the locks of others allow. While nobody holds any in the table, each costs one system call.
    bool mayAppendTo(const QString& table) const;
    bool mayChangeRow(const QString& table, RecordNumber number) const;
    bool mayChangeAllOf(const QString& table) const;

    /// Runs `action` while no other connection has the turn; false when the turn did not come in time.
    /// A writer holds it while it waits for the one before it, who therefore cannot slip in again.
    bool inTurn(Deadline deadline, const std::function<void()>& action);

private:
    using Mode = FileLocks::Mode;

    /// How many times one number is held in each mode.
    struct Holds {
        int shared = 0;
        int exclusive = 0;

        int& in(Mode mode) { return mode == Mode::Shared ? shared : exclusive; }
    };

    bool take(std::int64_t number, Mode mode);
    /// Takes the numbers of the system, which none of them holds, sorted and each once; all or none.
    bool takeExclusive(const std::vector<std::int64_t>& numbers);
    bool release(std::int64_t number, Mode mode);

    FileLocks file_;
    std::map<std::int64_t, Holds> held_;
};

} // namespace tavelorn::sqlite
