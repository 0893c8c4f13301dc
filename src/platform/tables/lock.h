#pragma once

#include "platform/storage/rows.h"

#include <chrono>
#include <functional>
#include <span>

namespace tavelorn {

class Cursor;
class Database;

/// A lock against other processes, held for a scope. It is false when it was refused.
///
/// Writes need none: they are serialised by the transaction and change only the fields given.
class Lock {
public:
    /// Locks the current row and reads it afresh. It is refused at the end.
    static Lock row(Cursor& cursor, std::chrono::milliseconds patience = {});
    /// Locks the row of that number of the cursor's table, reading nothing: for a writer that reads the row
    /// in its write, as a set write does.
    static Lock row(Cursor& cursor, RecordNumber number, std::chrono::milliseconds patience = {});
    /// Locks the rows of these numbers of the cursor's table, reading nothing, and holds them all as one lock
    /// for a writer of many rows. When another holds any of them past the patience, it is refused, holds none,
    /// and tells which in `refused`.
    static Lock rows(Cursor& cursor, std::span<const RecordNumber> numbers,
                     std::chrono::milliseconds patience = {}, RecordNumber* refused = nullptr);
    /// Exclusive use: others can read the table but not change it.
    static Lock table(Database& database, const QString& table);
    /// Exclusive use: refused while another process has the database open.
    static Lock database(Database& database);
    /// A sign that its holder lives, which all who share the database see. It ends with the database, and
    /// with this process or its connection to the store, however they end. Refused when somebody holds it
    /// already. The name is of letters, digits and underscores.
    static Lock signOfLife(Database& database, const QString& name);

    Lock() = default;
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&& other) noexcept;
    ~Lock();

    explicit operator bool() const { return bool(release_); }

private:
    explicit Lock(std::function<void()> release) : release_(std::move(release)) {}

    std::function<void()> release_;
};

/// Whether somebody holds that sign of life in the database, this process too.
bool signLives(Database& database, const QString& name);

} // namespace tavelorn
