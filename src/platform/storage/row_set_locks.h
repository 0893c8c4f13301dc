#pragma once

#include "platform/storage/rows.h"

#include <QString>

#include <span>

namespace tavelorn {

/// A store that takes the locks of many rows of a table at once, each stretch of neighbouring rows by one
/// step, where a lock for each row would cost a system call for each. They are the same locks as a row's own:
/// each is let go by unlockRows() or by the store's unlock() alike.
class RowSetLocks {
public:
    /// All of them or none: false, holding none of them, when another holds any.
    virtual bool tryLockRows(const QString& table, std::span<const RecordNumber> numbers) = 0;
    virtual void unlockRows(const QString& table, std::span<const RecordNumber> numbers) noexcept = 0;

protected:
    ~RowSetLocks() = default;
};

} // namespace tavelorn
