/*
 * Takes locks in the database's store and wraps each in a Lock, whose destructor gives it back.
 * Row locks are tried again until the patience runs out; locks of a table, of the database and
 * signs of life are tried once. Each Lock carries a function that keeps the Database object alive
 * and unlocks only while it is open, so a Lock may outlast the closing.
 */
#include "platform/tables/lock.h"

#include "platform/tables/database.h"
#include "platform/storage/row_set_locks.h"

#include <algorithm>

#include <thread>

namespace tavelorn {
namespace {

constexpr std::chrono::milliseconds pauseBetweenTries(10);

/// A database that was closed meanwhile has let go of its locks.
std::function<void()> releaser(Database& database, std::function<void(Store&)> unlock) {
    // shared_from_this() needs a Database that is owned by a shared pointer. The store is fetched
    // at release, not kept from the time of locking.
    return [database = database.shared_from_this(), unlock = std::move(unlock)] {
        if (database->isOpen())
            unlock(database->store());
    };
}

} // namespace

Lock Lock::row(Cursor& cursor, std::chrono::milliseconds patience) {
    Lock lock = row(cursor, cursor.recordNumber(), patience);
    // Read only once the lock is held: a row read before it could have been changed by another
    // process in between.
    if (lock)
        cursor.refresh();
    return lock;
}

Lock Lock::row(Cursor& cursor, RecordNumber number, std::chrono::milliseconds patience) {
    Database& database = cursor.database();
    const QString table = cursor.tableName();
    if (number == 0)
        return {};

    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The try comes before the look at the clock, so no patience still means one try. With 25 ms
    // the tries come at about 0, 10, 20 and 30 ms, and the last one gives up.
    while (!database.store().tryLock(table, number)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(pauseBetweenTries);
    }
    return Lock(releaser(database, [table, number](Store& store) { store.unlock(table, number); }));
}

Lock Lock::rows(Cursor& cursor, std::span<const RecordNumber> numbers, std::chrono::milliseconds patience,
                RecordNumber* refused) {
    Database& database = cursor.database();
    const QString table = cursor.tableName();
    Store& store = database.store();
    // Copied because the lock may outlive the caller's span. An empty set gives a lock that counts
    // as held and frees nothing.
    std::vector<RecordNumber> held(numbers.begin(), numbers.end());
    // Mostly nobody holds any of them, and they are taken at once; else one by one, each waited for.
    if (auto* const many = dynamic_cast<RowSetLocks*>(&store);
        many && std::ranges::find(numbers, 0) == numbers.end() && many->tryLockRows(table, numbers)) {
        return Lock([database = database.shared_from_this(), table, held = std::move(held)] {
            if (!database->isOpen())
                return;
            if (auto* const taken = dynamic_cast<RowSetLocks*>(&database->store()))
                return taken->unlockRows(table, held);
            for (const RecordNumber number : held)
                database->store().unlock(table, number);
        });
    }
    // From here on `held` lists only what has really been taken, so that a refusal frees just
    // that.
    held.clear();
    // One deadline serves the whole set; once it has passed, each remaining row still gets a
    // single try.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (const RecordNumber number : numbers) {
        // Number 0 never reaches the store and is refused at once, without waiting.
        while (number == 0 || !store.tryLock(table, number)) {
            if (number == 0 || std::chrono::steady_clock::now() >= deadline) {
                for (const RecordNumber taken : held)
                    store.unlock(table, taken);
                if (refused)
                    *refused = number;
                return {};
            }
            std::this_thread::sleep_for(pauseBetweenTries);
        }
        held.push_back(number);
    }
    return Lock([database = database.shared_from_this(), table, held = std::move(held)] {
        if (!database->isOpen())
            return;
        for (const RecordNumber number : held)
            database->store().unlock(table, number);
    });
}

Lock Lock::table(Database& database, const QString& table) {
    const QString name = database.definition(table).name;
    if (!database.store().tryLockTable(name))
        return {};
    return Lock(releaser(database, [name](Store& store) { store.unlockTable(name); }));
}

Lock Lock::database(Database& database) {
    if (!database.store().tryLockStore())
        return {};
    return Lock(releaser(database, [](Store& store) { store.unlockStore(); }));
}

Lock Lock::signOfLife(Database& database, const QString& name) {
    if (!database.store().tryHoldSign(name))
        return {};
    return Lock(releaser(database, [name](Store& store) { store.releaseSign(name); }));
}

bool signLives(Database& database, const QString& name) {
    return database.store().signLives(name);
}

// The source is emptied expressly, since a moved-from std::function need not be empty and the lock
// would then be released twice.
Lock::Lock(Lock&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}

Lock& Lock::operator=(Lock&& other) noexcept {
    // After the swap `previous` has the old lock and frees it on return. Assigning a lock to
    // itself passes through here unharmed.
    Lock previous(std::move(other));
    release_.swap(previous.release_);
    return *this;
}

Lock::~Lock() {
    if (release_)
        release_();
}

} // namespace tavelorn
