#pragma once

#include "platform/storage/sqlite/catalogue.h"
#include "platform/storage/sqlite/stored_table.h"

#include <QHash>
#include <QSet>

namespace tavelorn::sqlite {

/// What a connection knows of its tables, and when that stops being true: their shapes and their versions.
class TableCache {
public:
    explicit TableCache(Connection& connection) : connection_(connection) {}

    /// Null when there is no such table. One that is known costs no I/O.
    std::shared_ptr<StoredTable> find(const QString& name);
    /// Throws StorageError when there is none.
    std::shared_ptr<StoredTable> get(const QString& name);

    std::uint64_t version(const QString& name) const { return foreignCommits_ + ownChanges_.value(name); }

    /// Looks for commits of other connections. True when they changed a structure.
    bool catchUp();
    /// Runs `reads` on one state of the store, which the cache has caught up with.
    void withSnapshot(const std::function<void()>& reads);

    // What this connection does.
    void noteWrite(const QString& name);
    void noteRestructuring(const QString& name);
    void noteRollback() noexcept;
    void noteTransactionEnd() noexcept;

private:
    struct Entry {
        std::shared_ptr<StoredTable> table;
        /// To be compared with the catalogue before its next use. A table that has not changed keeps its
        /// shape.
        bool inDoubt = false;
    };

    std::shared_ptr<StoredTable> load(const QString& name);
    void doubtAll() noexcept;

    Connection& connection_;
    QHash<QString, Entry> entries_;

    std::int64_t dataVersion_ = -1;
    std::int64_t schemaVersion_ = -1;
    std::uint64_t foreignCommits_ = 0;
    QHash<QString, std::uint64_t> ownChanges_;

    // In the open transaction
    QSet<QString> written_;
    bool restructured_ = false;
};

} // namespace tavelorn::sqlite
