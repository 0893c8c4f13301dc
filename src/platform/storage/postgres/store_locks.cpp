// The record, table and store locks of a store on a server: advisory locks of the connection, which the
// server frees when it ends. The README of this folder tells their numbers.

#include "platform/storage/postgres/postgres_store.h"

#include "platform/storage/store_support.h"

namespace tavelorn::postgres {

// For a connection made anew, which holds none of the old locks. The server counts repeated locks
// of one session, so a row held twice is asked for twice. held_ starts empty and counts just what
// was got: where another has taken a lock meanwhile, its entry is missing and a later unlock of it
// does nothing.
void PostgresStore::takeLocksAgain() {
    HeldLocks former = std::exchange(held_, {});
    for (const auto& [row, count] : former.rows) {
        for (int i = 0; i < count && takeRowLock(row.first, row.second); ++i)
            ++held_.rows[row];
    }
    for (const auto [table, count] : former.tables.asKeyValueRange()) {
        for (int i = 0; i < count && takeTableLock(table); ++i)
            ++held_.tables[table];
    }
    for (int i = 0; i < former.store && takeStoreLock(); ++i)
        ++held_.store;
    for (const QString& sign : former.signs) {
        if (takeSign(sign))
            held_.signs.insert(sign);
    }
}

// A row lock is two locks: a shared one on the table's number 0, which keeps others from locking
// the whole table but lets them lock other rows, and an exclusive one on the row's number. If the
// second is refused, the first is given back, and NOT turns the true of that unlock into the false
// returned.
bool PostgresStore::takeRowLock(const QString& table, RecordNumber number) {
    const Result result = connection_->run(
        R"(SELECT CASE WHEN pg_try_advisory_lock_shared($1::integer, 0)
                       THEN (CASE WHEN pg_try_advisory_lock($1::integer, $2::integer) THEN true
                                  ELSE NOT pg_advisory_unlock_shared($1::integer, 0) END)
                       ELSE false END)",
        Parameters().add(std::int64_t{lockKeyOf(schema_, table)}).add(std::int64_t{number}));
    return result.logical(0, 0);
}

// Exclusive on the number 0 that each row lock holds shared, so it is refused while another
// connection has a row of this table locked. Row locks of this connection do not stand in its way.
bool PostgresStore::takeTableLock(const QString& table) {
    return connection_
        ->run("SELECT pg_try_advisory_lock($1::integer, 0)",
              Parameters().add(std::int64_t{lockKeyOf(schema_, table)}))
        .logical(0, 0);
}

// Shares its first number with the writer's turn that a begin takes; the second, storeLock here
// and turnLock there, is what tells them apart.
bool PostgresStore::takeStoreLock() {
    return connection_
        ->run("SELECT pg_try_advisory_lock($1::integer, $2::integer)",
              Parameters().add(std::int64_t{storeKey_}).add(std::int64_t{storeLock}))
        .logical(0, 0);
}

bool PostgresStore::tryLock(const QString& table, RecordNumber number) {
    // Number 0 stands for the table itself in these locks, so a row must not use it.
    if (number < 1)
        throw noRowError(table, number);
    const bool taken = carryingBegin([&] {
        return reconnecting([&] { return withinGrace([&] { return takeRowLock(table, number); }); });
    });
    // Counted only once the server has granted it, as takeLocksAgain and unlock go by this count.
    if (taken)
        ++held_.rows[{table, number}];
    return taken;
}

void PostgresStore::unlock(const QString& table, RecordNumber number) noexcept {
    const auto held = held_.rows.find({table, number});
    // An unlock without a lock sends nothing, which also covers a row that takeLocksAgain could
    // not get back.
    if (held == held_.rows.end())
        return;
    // Counted down before the server is asked: should the statement fail, takeLocksAgain will not
    // take this one again. Of a row locked twice, one count and one server lock remain.
    if (--held->second == 0)
        held_.rows.erase(held);
    // Undoes both halves of takeRowLock, the shared one only if the row's own was held. A failure
    // is swallowed, as the method may not throw.
    try {
        carryingBegin([&] {
            return connection_->run(
                R"(SELECT CASE WHEN pg_advisory_unlock($1::integer, $2::integer)
                               THEN pg_advisory_unlock_shared($1::integer, 0) ELSE false END)",
                Parameters().add(std::int64_t{lockKeyOf(schema_, table)}).add(std::int64_t{number}));
        });
    } catch (const StorageError&) {
    }
}

bool PostgresStore::tryLockTable(const QString& table) {
    const bool taken = carryingBegin(
        [&] { return reconnecting([&] { return withinGrace([&] { return takeTableLock(table); }); }); });
    if (taken)
        ++held_.tables[table];
    return taken;
}

void PostgresStore::unlockTable(const QString& table) noexcept {
    const auto held = held_.tables.find(table);
    if (held == held_.tables.end())
        return;
    // An entry at zero is erased, so that finding one means the lock is held.
    if (--*held == 0)
        held_.tables.erase(held);
    try {
        carryingBegin([&] {
            return connection_->run("SELECT pg_advisory_unlock($1::integer, 0)",
                                    Parameters().add(std::int64_t{lockKeyOf(schema_, table)}));
        });
    } catch (const StorageError&) {
    }
}

bool PostgresStore::tryLockStore() {
    const bool taken = carryingBegin(
        [&] { return reconnecting([&] { return withinGrace([&] { return takeStoreLock(); }); }); });
    // Each success adds one, and each needs its own unlockStore before others can have the store.
    held_.store += taken ? 1 : 0;
    return taken;
}

void PostgresStore::unlockStore() noexcept {
    if (held_.store == 0)
        return;
    --held_.store;
    try {
        carryingBegin([&] {
            return connection_->run("SELECT pg_advisory_unlock($1::integer, $2::integer)",
                                    Parameters().add(std::int64_t{storeKey_}).add(std::int64_t{storeLock}));
        });
    } catch (const StorageError&) {
    }
}

} // namespace tavelorn::postgres
