/*
 * Keeps one StoredTable per table name and decides when it may be reused. An entry serves lookups
 * until it is in doubt; load() then compares its definition with the catalogue's and replaces the
 * table only if they differ. Doubt comes from a restructuring noted here, from its rollback, or
 * from a schema change that catchUp() finds.
 */
#include "platform/storage/sqlite/table_cache.h"

#include "platform/storage/store_support.h"

#include <QScopeGuard>

namespace tavelorn::sqlite {

std::shared_ptr<StoredTable> TableCache::find(const QString& name) {
    if (const auto known = entries_.constFind(name); known != entries_.cend() && !known->inDoubt)
        return known->table;
    std::shared_ptr<StoredTable> table;
    withSnapshot([&] { table = load(name); });
    return table;
}

std::shared_ptr<StoredTable> TableCache::get(const QString& name) {
    std::shared_ptr<StoredTable> table = find(name);
    if (!table)
        throw noTableError(name);
    return table;
}

std::shared_ptr<StoredTable> TableCache::load(const QString& name) {
    const std::optional<TableDefinition> definition = Catalogue(connection_).find(name);
    // Taken out before the check, so that a table gone from the catalogue leaves no entry.
    std::shared_ptr<StoredTable> table = entries_.take(name).table;
    if (!definition)
        return nullptr;
    if (!table || table->shape()->definition() != *definition)
        table = std::make_shared<StoredTable>(connection_, shapeOf(*definition));
    entries_.insert(name, {table});
    return table;
}

bool TableCache::catchUp() {
    bool restructured = false;
    // SQLite changes data_version for commits of other connections only; own writes are counted by
    // noteWrite().
    if (const std::int64_t dataVersion = connection_.integer("PRAGMA data_version");
        dataVersion != dataVersion_) {
        const std::int64_t schemaVersion = connection_.integer("PRAGMA schema_version");
        restructured = schemaVersion != schemaVersion_;
        dataVersion_ = dataVersion;
        schemaVersion_ = schemaVersion;
        ++foreignCommits_;
    }
    if (restructured)
        doubtAll();
    connection_.forgetCompiling();
    return restructured;
}

void TableCache::withSnapshot(const std::function<void()>& reads) {
    if (connection_.inTransaction())
        return reads();
    // SQLite refuses a BEGIN within a transaction, hence the early return above.
    Run(connection_.statement("BEGIN")).step();
    const auto end = qScopeGuard([this] { connection_.abandonTransaction(); });
    catchUp();
    reads();
}

void TableCache::noteWrite(const QString& name) {
    ++ownChanges_[name];
    written_.insert(name);
}

void TableCache::noteRestructuring(const QString& name) {
    noteWrite(name);
    restructured_ = true;
    if (const auto known = entries_.find(name); known != entries_.end())
        known->inDoubt = true;
}

void TableCache::noteRollback() noexcept {
    // Counts on, never back: a write takes 5 to 6 and its rollback to 7, so nothing kept under 6
    // matches later. Must run before noteTransactionEnd(), which empties written_.
    for (const QString& name : std::as_const(written_))
        ++ownChanges_[name];
    if (restructured_)
        doubtAll();
}

void TableCache::noteTransactionEnd() noexcept {
    written_.clear();
    restructured_ = false;
}

void TableCache::doubtAll() noexcept {
    for (Entry& entry : entries_)
        entry.inDoubt = true;
}

} // namespace tavelorn::sqlite
