/*
 * Answers reads of a named table from the first source that applies: the database's read cache,
 * the reads held on this thread, or the store. Fetches by number and plain row counts pass over
 * the held reads.
 */
#include "platform/tables/engine/stored_table.h"

#include "platform/tables/engine/read_cache.h"
#include "platform/tables/held_reads.h"

namespace tavelorn {

SharedShape StoredTable::shape() {
    if (SharedShape shape = store().shape(name_))
        return shape;
    // Thrown in place of returning null, so callers use the shape unchecked.
    throw StorageError(StorageError::Reason::NoTable,
                       QString("Tabulka %1%2 neexistuje.").arg(database_->folder(), name_));
}

std::vector<StoredRow> StoredTable::read(const RowRequest& request) {
    // A cache may exist and yet not keep this kind of request, which then falls through to the
    // sources below.
    if (ReadCache* cache = database_->readCacheOf(name_); cache && ReadCache::keeps(request))
        return cache->read(store(), name_, request);
    if (HeldReads* held = HoldReads::current())
        return held->read(store(), name_, request);
    return store().read(name_, request);
}

std::optional<StoredRow> StoredTable::fetch(RecordNumber number) {
    if (ReadCache* cache = database_->readCacheOf(name_))
        return cache->fetch(store(), name_, number);
    return store().fetch(name_, number);
}

std::vector<StoredRow> StoredTable::readCounted(const RowRequest& request, int& rowCount) {
    if (ReadCache* cache = database_->readCacheOf(name_); cache && ReadCache::keeps(request))
        return cache->readCounted(store(), name_, request, rowCount);
    // Held rows alone do not suffice here: unless a count is held with them, both are asked for
    // anew.
    if (HeldReads* held = HoldReads::current())
        return held->readCounted(store(), name_, request, rowCount);
    return store().readCounted(name_, request, rowCount);
}

int StoredTable::rowCount() {
    if (ReadCache* cache = database_->readCacheOf(name_))
        return cache->rowCount(store(), name_);
    return store().rowCount(name_);
}

} // namespace tavelorn
