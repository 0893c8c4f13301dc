/*
 * Runs a store on one SQLite connection and asks the lock file what other connections allow before
 * rows or tables change. Reads pass through reading(), which repeats them when a table's cached
 * shape proves stale. Changes pass through writing(), and those of a table's structure through
 * restructuring() first. depth_ counts the open levels: the outermost is a real transaction, each
 * deeper one a savepoint. When SQLite drops a transaction by itself, loss_ keeps the cause, and
 * further changes and commits fail with it until the outermost level is rolled back.
 */
#include "platform/storage/sqlite/sqlite_store.h"

#include "platform/storage/store_support.h"

namespace tavelorn::sqlite {

using Reason = StorageError::Reason;

// The catalogue and the table cache are built on the member connection_, because the parameter is
// already empty after the move. The order of declaration in the class makes the member ready
// before them.
SqliteStore::SqliteStore(std::unique_ptr<Connection> connection, std::unique_ptr<StoreLocks> locks,
                         const QString& folder)
    : locks_(std::move(locks)), connection_(std::move(connection)), catalogue_(*connection_),
      tables_(*connection_), signs_(folder) {}

/// Another process may have altered the table since its shape was read. Such a read either fails or makes
/// SQLite compile its statement anew, so only then is the catalogue asked, and the read repeated if need be.
template <class Read>
auto SqliteStore::reading(const QString& table, const Read& read) {
    for (;;) {
        // Fetched again on each pass, since catchUp() may have replaced it. The shared pointer
        // keeps the table alive during the read even if the cache lets go of it.
        const std::shared_ptr<StoredTable> stored = tables_.get(table);
        try {
            auto result = read(*stored);
            if (!connection_->hasCompiled() || !tables_.catchUp())
                return result;
        } catch (const StorageError& error) {
            noteFailure(error);
            // Within a transaction a repeat would not help: becomeWriter() has already caught up,
            // and while SQLite's write lock is held no other connection can alter a table.
            if (depth_ > 0 || !tables_.catchUp())
                throw;
        }
    }
}

/// For a change of one statement, which needs no savepoint of its own.
void SqliteStore::writing(const std::function<void()>& write) {
    if (depth_ == 0)
        return inTransaction(*this, write);
    checkTransactionAlive();
    try {
        write();
    } catch (const StorageError& error) {
        // The failed statement may have ended the whole transaction, so this is looked at before
        // the caller can go on with another one.
        noteFailure(error);
        throw;
    }
}

// The change must find no lock of another connection in the table, not even on a single row. The
// cache hears of it only after it succeeded, as a refusal or failure leaves by exception.
void SqliteStore::restructuring(const QString& table, const std::function<void()>& change) {
    inTransaction(*this, [&] {
        if (!locks().mayChangeAllOf(table))
            throw tableInUseError(table);
        writing(change);
        tables_.noteRestructuring(table);
    });
}

QStringList SqliteStore::tableNames() {
    return catalogue_.tableNames();
}

// Gives null for a table that the cache does not find, where other methods use get().
SharedShape SqliteStore::shape(const QString& table) {
    const std::shared_ptr<StoredTable> stored = tables_.find(table);
    return stored ? stored->shape() : nullptr;
}

void SqliteStore::create(const TableDefinition& definition) {
    const StoredTable created(*connection_, shapeOf(definition));
    const QString& name = created.shape()->name();
    restructuring(name, [&] {
        // Asked inside the write transaction, so no other process can create the table between
        // this look and the statement below.
        if (tables_.find(name))
            throw tableExistsError(name);
        connection_->execute(created.sql().create());
        catalogue_.add(created.shape()->definition());
    });
}

// Rebuilds the table: the present one is renamed, a new one made under the proper name, the rows
// converted and copied with their deleted marks, and the old one dropped. All of it is one
// transaction, so a row that cannot be converted leaves the former table in place.
void SqliteStore::alter(const TableDefinition& definition) {
    const SharedShape shape = shapeOf(definition);
    restructuring(shape->name(), [&] {
        const QString aside = "altered$";
        const std::shared_ptr<StoredTable> present = tables_.get(shape->name());
        StoredTable old(*connection_, present->shape(), aside);
        StoredTable altered(*connection_, shape);

        connection_->execute(present->sql().moveAside(aside));
        connection_->execute(altered.sql().create());
        // The second argument is the table's version, which read() takes from the cache. Nothing
        // writes to the table set aside during the copy, so a constant will do.
        forEachRow([&](const RowRequest& request) { return old.read(request, 0); },
                   [&](const StoredRow& row) { altered.append(convertedRow(row, *shape), row.deleted); });
        connection_->execute(old.sql().drop());
        catalogue_.remove(shape->name());
        catalogue_.add(shape->definition());
    });
}

void SqliteStore::empty(const QString& table) {
    restructuring(table, [&] { connection_->execute(tables_.get(table)->sql().empty()); });
}

void SqliteStore::drop(const QString& table) {
    restructuring(table, [&] {
        connection_->execute(tables_.get(table)->sql().drop());
        catalogue_.remove(table);
    });
}

QString SqliteStore::comment() {
    return catalogue_.comment();
}

void SqliteStore::setComment(const QString& comment) {
    writing([&] { catalogue_.setComment(comment); });
}

std::vector<StoredRow> SqliteStore::read(const QString& table, const RowRequest& request) {
    // The version is asked for inside the lambda, so a repeated read gets the one valid after
    // catchUp().
    return reading(table, [&](StoredTable& stored) { return stored.read(request, tables_.version(table)); });
}

std::optional<StoredRow> SqliteStore::fetch(const QString& table, RecordNumber number) {
    return reading(table, [&](StoredTable& stored) { return stored.fetch(number); });
}

int SqliteStore::rowCount(const QString& table) {
    return reading(table, [](StoredTable& stored) { return stored.rowCount(); });
}

RecordNumber SqliteStore::append(const QString& table, const Record& record, bool deleted) {
    RecordNumber number = 0;
    writing([&] {
        checkWriteFault(table);
        // Row locks of others do not hinder an append; only a lock on the whole table does.
        if (!locks().mayAppendTo(table))
            throw tableInUseError(table);
        number = tables_.get(table)->append(record, deleted);
        tables_.noteWrite(table);
    });
    return number;
}

void SqliteStore::update(const QString& table, const StoredRow& stored, const StoredRow& changed) {
    writing([&] {
        checkWriteFault(table);
        if (!locks().mayChangeRow(table, stored.number))
            throw rowInUseError(table, stored.number);
        tables_.get(table)->update(stored, changed);
        tables_.noteWrite(table);
    });
}

void SqliteStore::updateRows(const QString& table, const std::vector<RowUpdate>& updates) {
    // A savepoint keeps the set whole where a row of it fails after others were written.
    inTransaction(*this, [&] {
        // While nobody else holds a lock in the table, one look answers for all its rows: a set of many
        // rows would otherwise pay a system call for each.
        const bool mayChangeAll = locks().mayChangeAllOf(table);
        // Every row is checked before the first is written, so a locked row is reported without
        // any work to undo.
        for (const RowUpdate& each : updates) {
            checkWriteFault(table);
            if (!mayChangeAll && !locks().mayChangeRow(table, each.stored.number))
                throw rowInUseError(table, each.stored.number);
        }
        writing([&] {
            tables_.get(table)->updateRows(updates);
            tables_.noteWrite(table);
        });
    });
}

void SqliteStore::begin(const TransactionOptions& options) {
    if (depth_ == 0) {
        becomeWriter(options);
    } else {
        checkTransactionAlive();
        // All savepoints share one name. SQLite applies RELEASE and ROLLBACK TO to the innermost
        // of that name, which is the current level.
        Run(connection_->statement("SAVEPOINT nested")).step();
    }
    // Counted only after success: a begin() that throws has opened no level and must not be paired
    // with commit() or rollback().
    ++depth_;
}

void SqliteStore::becomeWriter(const TransactionOptions& options) {
    StoreLocks& writers = locks();
    if (connection_->inTransaction())
        throw connection_->error(Reason::Other, "během čtení jednoho stavu dat nelze zapisovat");
    if (options.durable != durable_) {
        // With the write-ahead log, NORMAL may lose the last commits in a power cut but never damages the
        // file.
        if (options.durable)
            connection_->syncLog(); // it may write nothing itself, and still vouches for those before it
        connection_->execute(options.durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        durable_ = options.durable;
    }

    const auto deadline = std::chrono::steady_clock::now() + options.patience;
    // One deadline covers both waits. With a patience of 500 ms, of which 300 went on the turn,
    // 200 remain for SQLite's write lock.
    if (!writers.inTurn(deadline, [&] { connection_->beginWriting(deadline); }))
        throw connection_->error(Reason::Busy);
    try {
        // Only now, with the write lock held, can the shapes no longer change under the writer.
        // Should this fail, depth_ is still 0 and rollback() would do nothing, so the transaction
        // is ended here.
        tables_.catchUp();
    } catch (...) {
        connection_->abandonTransaction();
        throw;
    }
}

// A commit that fails has already rolled back and closed its own level when it throws. Another
// rollback() for it would undo the level outside.
void SqliteStore::commit() {
    if (depth_ == 0)
        throw noTransactionError();
    try {
        checkTransactionAlive();
        Run(connection_->statement(depth_ == 1 ? "COMMIT" : "RELEASE nested")).step();
    } catch (const StorageError& error) {
        noteFailure(error);
        rollback();
        throw;
    }
    if (--depth_ == 0)
        tables_.noteTransactionEnd();
}

// Closes one level even when SQLite has nothing left to undo. If a full disk ends the transaction
// at depth 2, this only lowers depth_ to 1; the outer commit() then throws the kept loss_, and its
// own rollback() clears that and reaches 0.
void SqliteStore::rollback() noexcept {
    if (depth_ == 0)
        return;
    tables_.noteRollback();
    if (depth_ == 1) {
        connection_->abandonTransaction();
        tables_.noteTransactionEnd();
        loss_.reset();
    } else if (connection_->inTransaction()) {
        try {
            // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE
            // after it.
            Run(connection_->statement("ROLLBACK TO nested")).step();
            Run(connection_->statement("RELEASE nested")).step();
        } catch (const StorageError& error) {
            connection_->abandonTransaction(); // what cannot be undone in part must not be committed
            // Comes after the transaction is abandoned, since a loss is recorded only when none is
            // open any more.
            noteFailure(error);
        }
    }
    --depth_;
}

/// After some failures, a full disk above all, SQLite rolls back the whole transaction by itself.
void SqliteStore::noteFailure(const StorageError& error) {
    // The first cause is kept; later failures are mere consequences of it.
    if (depth_ > 0 && !connection_->inTransaction() && !loss_) {
        loss_ = error;
        tables_.noteRollback();
    }
}

/// Without this, the rest of a lost transaction would be committed statement by statement.
void SqliteStore::checkTransactionAlive() {
    if (!connection_->inTransaction())
        noteFailure(connection_->error(Reason::Other, "transakce byla po chybě zrušena"));
    if (loss_)
        throw *loss_;
}

StoreLocks& SqliteStore::locks() {
    if (!locks_)
        throw connection_->error(Reason::ReadOnly);
    return *locks_;
}

bool SqliteStore::tryLock(const QString& table, RecordNumber number) {
    // Rows count from 1. In StoreLocks, 0 would mean the lock of the table itself, and a negative
    // number would fall into the region below it.
    if (number < 1)
        throw noRowError(table, number);
    return locks().tryLockRow(table, number);
}

void SqliteStore::unlock(const QString& table, RecordNumber number) noexcept {
    if (locks_ && number >= 1)
        locks_->unlockRow(table, number);
}

bool SqliteStore::tryLockRows(const QString& table, std::span<const RecordNumber> numbers) {
    // All numbers are checked before any is locked, so a bad one leaves no locks behind.
    for (const RecordNumber number : numbers) {
        if (number < 1)
            throw noRowError(table, number);
    }
    return locks().tryLockRows(table, numbers);
}

void SqliteStore::unlockRows(const QString& table, std::span<const RecordNumber> numbers) noexcept {
    if (locks_)
        locks_->unlockRows(table, numbers);
}

bool SqliteStore::tryLockTable(const QString& table) {
    return locks().tryLockTable(table);
}

void SqliteStore::unlockTable(const QString& table) noexcept {
    if (locks_)
        locks_->unlockTable(table);
}

bool SqliteStore::tryLockStore() {
    return locks().tryLockStore();
}

void SqliteStore::unlockStore() noexcept {
    if (locks_)
        locks_->unlockStore();
}

bool SqliteStore::tryHoldSign(const QString& name) {
    checkSignName(name);
    locks(); // a store that can only be read holds nothing
    try {
        return signs_.tryHold(name);
    } catch (const StorageError&) {
        // Passed on as it is; the handler below turns other errors into a StorageError, the kind
        // that callers of a store expect.
        throw;
    } catch (const Error& error) {
        throw connection_->error(Reason::Other, error.message());
    }
}

void SqliteStore::releaseSign(const QString& name) noexcept {
    signs_.release(name);
}

bool SqliteStore::signLives(const QString& name) {
    checkSignName(name);
    try {
        // A store with locks may remove the file of an abandoned sign while asking; one that can
        // only be read just tests it.
        return signs_.lives(name, locks_ != nullptr);
    } catch (const StorageError&) {
        throw;
    } catch (const Error& error) {
        throw connection_->error(Reason::Other, error.message());
    }
}

void SqliteStore::checkPages(std::chrono::milliseconds bound) {
    // Only the first finding goes into the error.
    if (const QStringList found = connection_->quickCheck(bound); !found.isEmpty())
        throw connection_->error(Reason::Damaged, found.front());
}

} // namespace tavelorn::sqlite
