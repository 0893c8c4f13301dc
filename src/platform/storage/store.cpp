/*
 * Builds transactions and whole copies out of the operations that a store offers, so that they
 * work between stores of different kinds. The copies nest: a store's copy runs each table's copy
 * inside its own transaction, and one failure undoes them all.
 */
#include "platform/storage/store.h"

#include "platform/storage/store_support.h"

namespace tavelorn {

void inTransaction(Store& store, const std::function<void()>& writes, const TransactionOptions& options) {
    store.begin(options);
    try {
        writes();
    } catch (...) {
        store.rollback();
        throw;
    }
    // Outside the try, because a commit that fails has rolled back already and must not be rolled
    // back again.
    store.commit();
}

void Store::waitForDisk(std::chrono::milliseconds patience) {
    if (transactionDepth() > 0)
        return;
    begin({.patience = patience});
    commit();
}

void copyTable(Store& from, const QString& table, Store& to, const QString& newName) {
    const auto copy = [&] {
        const SharedShape shape = from.shape(table);
        if (!shape)
            throw noTableError(table);
        const TableDefinition definition = shape->definition().named(newName);
        to.create(definition);

        // Record numbers have no gaps, so appending in stored order keeps them.
        forEachRow([&](const RowRequest& request) { return from.read(table, request); },
                   [&](const StoredRow& row) { to.append(definition.name, row.record, row.deleted); });
    };
    // The transaction encloses the snapshot because reads in a snapshot cannot begin one on the
    // same store, which matters when `from` and `to` are one.
    inTransaction(to, [&] { from.withSnapshot(copy); });
}

void copyStore(Store& from, Store& to) {
    const auto copy = [&] {
        for (const QString& table : from.tableNames())
            copyTable(from, table, to, table);
        to.setComment(from.comment());
    };
    inTransaction(to, [&] { from.withSnapshot(copy); });
}

void copyStoreToFile(Store& from, const QString& folder, const QString& name) {
    // The new store is a temporary that lives until this statement ends, so it is closed on return
    // and also when the copy throws.
    copyStore(from, *createFileStore(folder, name));
}

} // namespace tavelorn
