#pragma once

#include "platform/storage/rows.h"
#include "platform/storage/table_shape.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <map>

namespace tavelorn {

/// A store could not do what was asked, and has changed nothing.
class StorageError : public Error {
public:
    enum class Reason {
        Missing,
        Damaged,
        ReadOnly,
        Full,
        Busy,
        NoTable,
        NoRow,
        TableExists,
        DuplicateKey,
        Other
    };

    StorageError(Reason reason, const QString& message) : Error(message), reason(reason) {}

    Reason reason;
};

struct TransactionOptions {
    /// How long to wait for another writer.
    std::chrono::milliseconds patience = std::chrono::seconds(60);
    /// Whether the commit waits for the disk.
    bool durable = true;
    /// Given, a store on a server may send the begin with the transaction's first read, in the read's round
    /// trip. A turn that does not come there within the patience is then waited for again, in tries of the
    /// patience each with this called between them, until `deadline`; the last refusal is told by the read.
    std::function<void()> whileWaiting;
    std::chrono::steady_clock::time_point deadline;
};

/// One row's change, as Store::update() takes it.
struct RowUpdate {
    StoredRow stored;
    StoredRow changed;
};

/// One of several reads asked at once (Store::readTogether).
struct TableRead {
    QString table;
    RowRequest request;
    /// Where the table's row count goes, read with the rows as readCounted() reads it; null for none.
    int* rowCount = nullptr;
};

/// The tables of one folder. Everything above it is written once, for all its implementations.
///
/// A store has one writer at a time, and readers never wait. A change made outside a transaction is one of
/// its own. Table names are in upper case. Whatever fails throws StorageError.
class Store {
public:
    virtual ~Store() = default;

    // The catalogue

    /// In order of name.
    virtual QStringList tableNames() = 0;
    /// Null when there is no such table. A table that is known is answered from memory; what another process
    /// has altered is noticed by the next read or transaction at the latest.
    virtual SharedShape shape(const QString& table) = 0;
    virtual void create(const TableDefinition& definition) = 0;
    /// Gives the table of that name these fields and tags. Fields are matched by name, and new ones get their
    /// defaults. A value that no longer fits, or a duplicate under a new unique tag, fails the whole change;
    /// numbers are rounded to fewer decimals, but text is never cut.
    virtual void alter(const TableDefinition& definition) = 0;
    /// Removes all rows for good; numbering starts again.
    virtual void empty(const QString& table) = 0;
    virtual void drop(const QString& table) = 0;
    virtual QString comment() = 0;
    virtual void setComment(const QString& comment) = 0;

    // Rows

    /// Fewer rows than the limit means that there are no more.
    virtual std::vector<StoredRow> read(const QString& table, const RowRequest& request) = 0;
    /// Deleted or not.
    virtual std::optional<StoredRow> fetch(const QString& table, RecordNumber number) = 0;
    /// With the deleted ones, which makes it the highest record number. It costs no scan.
    virtual int rowCount(const QString& table) = 0;
    /// How many rows a walk in stored order by a tag asks for at once. A store that looks up all of the
    /// range's keys for each read wants few reads; one that keeps them from read to read wants reads whose
    /// rows still lie in the processor's caches while they are used, a batch of thousands of rows outgrowing
    /// them and making each row of a long range cost more.
    virtual int storedOrderBatch() const { return 16'384; }
    /// How many rows a walk in a tag's order reads first: a few where a read costs little, and as many as a
    /// document has lines where each read is a round trip to a server.
    virtual int firstWalkBatch() const { return 16; }
    /// The rows that read() gives, and the row count as it was when they were read: what a walk asks at its
    /// start, so that it passes over the rows appended after. A store on a server answers both at once.
    virtual std::vector<StoredRow> readCounted(const QString& table, const RowRequest& request,
                                               int& rowCount) {
        rowCount = this->rowCount(table);
        return read(table, request);
    }
    /// What read() answers to each, asked at once where the store can: on a server in one round trip (see
    /// reads_together.cpp). Outside a transaction each may see another state, as reads one after another do.
    virtual std::vector<std::vector<StoredRow>> readTogether(const std::vector<TableRead>& reads);
    /// Differs from the last answer whenever rows read before may be out of date: after a write, rollback or
    /// change of structure here, and once the store has noticed another process's commit, which it does at
    /// the start of a transaction at the latest. It costs no I/O.
    virtual std::uint64_t version(const QString& table) = 0;
    /// Looks for commits of other processes now, so that version() and shape() tell of them.
    virtual void catchUp() = 0;
    /// As catchUp(), for a cache that asks before each answer: where the store is told of others' commits, it
    /// takes note of those it has heard of and costs no round trip while there are none.
    virtual void noticeCommits() { catchUp(); }

    /// `record` has the table's present structure.
    virtual RecordNumber append(const QString& table, const Record& record, bool deleted = false) = 0;
    /// Writes what differs between two states of a row; `stored` was read whole, in this transaction.
    virtual void update(const QString& table, const StoredRow& stored, const StoredRow& changed) = 0;
    /// Writes the changes of many rows, each as update() would, whole or not at all. Rows that change the
    /// same fields are written together, by as few statements as the store can manage.
    virtual void updateRows(const QString& table, const std::vector<RowUpdate>& updates) = 0;

    // Transactions, which nest. Only the outermost one heeds the options.

    virtual void begin(const TransactionOptions& options = {}) = 0;
    /// A commit that fails has rolled back.
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
    virtual int transactionDepth() const = 0;
    /// Runs `body`, whose first outermost transaction a store on a server may send whole: its begin, its
    /// reads that answers kept from earlier transactions serve, its writes and its commit go in one round
    /// trip, behind a check that nobody has written the tables it read since those answers. When somebody
    /// has, nothing of it is committed and `body` runs again, its transaction begun as usual. So `body` must
    /// decide what to write from what it reads, and do nothing outside the store that it may not do twice.
    /// For the short transactions of locks and stamps, which read a row and write it.
    virtual void sendingWhole(const std::function<void()>& body) { body(); }
    /// As sendingWhole(), but a store on a server may return once the whole transaction is sent, before its
    /// answer has come, which is read before anything else is sent, or by answered(). For giving back what is
    /// held, which others see as soon as the server has it, where the caller needs no answer to go on.
    virtual void sendingWholeAtOnce(const std::function<void()>& body) { sendingWhole(body); }
    /// How the last sendingWholeAtOnce() ended: false when others had written what it read, so that it wrote
    /// nothing and is to run again. Throws what it failed with.
    virtual bool answered() { return true; }
    /// Sends the begin of the open transaction at once, when it waits for the transaction's first read
    /// (TransactionOptions::whileWaiting), without waiting for its answer, which the next use of the store
    /// reads: the wait for the writer's turn then overlaps other work, such as another store's. Tells whether
    /// it went so.
    virtual bool sendBegin() { return false; }
    /// Returns when all that this process has committed to the store is on its disk, waiting for the writer's
    /// turn for at most `patience`. Inside a transaction it does nothing: its commit decides. By default an
    /// empty transaction that waits for the disk, which takes the commits before it with it.
    virtual void waitForDisk(std::chrono::milliseconds patience);

    /// Runs `reads` on one state of the store, whatever others commit meanwhile. They cannot begin a
    /// transaction on it, but may run inside one.
    virtual void withSnapshot(const std::function<void()>& reads) = 0;

    // Locks. They hold against other processes and end with this one; taking one twice takes two unlocks.

    /// A record lock keeps others from locking or changing the row.
    virtual bool tryLock(const QString& table, RecordNumber number) = 0;
    virtual void unlock(const QString& table, RecordNumber number) noexcept = 0;
    /// Exclusive use of a table keeps others from changing it or locking anything in it; they can still read.
    virtual bool tryLockTable(const QString& table) = 0;
    virtual void unlockTable(const QString& table) noexcept = 0;
    /// Exclusive use of the store is refused while another process has it open, and keeps others from
    /// opening.
    virtual bool tryLockStore() = 0;
    virtual void unlockStore() noexcept = 0;

    // Signs of life, by which those who share the store tell whether the owner of a name, such as a login,
    // still runs. A sign ends with this store, and with the process, or on a server with the connection,
    // however they end. Names are of letters, digits and underscores.

    /// Holds the sign of that name until releaseSign(). False when it is held already, here too.
    virtual bool tryHoldSign(const QString& name) = 0;
    virtual void releaseSign(const QString& name) noexcept = 0;
    /// Whether anybody holds the sign, this store too. What a dead owner left of it is cleared away. It may
    /// take a dead sign for a live one, but never the other way round.
    virtual bool signLives(const QString& name) = 0;

    // Damage

    /// Throws StorageError (Damaged) when the store's own check finds a damaged page or index, which reads
    /// would meet only once they came to it. It looks for about `bound` at most, and a large store only as
    /// far as it gets in that time. A store on a server is kept whole by the server, and passes.
    virtual void checkPages(std::chrono::milliseconds bound) { (void)bound; }
};

/// Runs `writes` in a transaction, which is rolled back when they throw.
void inTransaction(Store& store, const std::function<void()>& writes, const TransactionOptions& options = {});

/// Copies a table, with its record numbers and deleted rows, under a name that the target does not have yet.
void copyTable(Store& from, const QString& table, Store& to, const QString& newName);
/// Copies a consistent snapshot of every table, and the comment, into an empty store.
void copyStore(Store& from, Store& to);
/// Copies such a snapshot into a new SQLite file in a folder of this machine, whatever the folders above it
/// keep, and closes it, so that the folder then holds the whole store in `<NAME>.DBC` alone.
void copyStoreToFile(Store& from, const QString& folder, const QString& name = "YKSYSTEM");

/// For trials of failure: runs before each append and update of a folder's store in this process, and fails
/// that write by throwing, before anything of it is written. Empty, as it starts, it is off.
void setWriteFault(std::function<void(const QString& table)> fault);

/// How many times this process has waited for a database server, over all its connections.
std::int64_t serverRoundTrips();
/// The same by what each waited for: the kind of the statement that wanted the answer (its first word, or
/// `lock` for an advisory lock) and the table it names first, as `SELECT SKPZHB01`. For finding where a road
/// spends its round trips; nothing in the program depends on it.
std::map<QString, std::int64_t> serverRoundTripsByKind();

/// A store that lives in this process's memory.
std::unique_ptr<Store> makeMemoryStore();

/// The name of the database that a folder holds ("YKSYSTEM" for YKSYSTEM.DBC), or nothing.
std::optional<QString> storeNameIn(const QString& folder);
/// Whether a file of that name, in a folder, would make the folder's store the one on a server that it names.
bool isStorePointer(const QString& fileName);
/// Each call makes a connection of its own, which locks treat like another process.
std::unique_ptr<Store> openStore(const QString& folder);
/// Makes the folder too, and the store where the nearest folder above that has one keeps its own: on the same
/// server, or else in an SQLite file. Fails when the folder holds a store already.
std::unique_ptr<Store> createStore(const QString& folder, const QString& name = "YKSYSTEM");
/// Makes the folder and a store of the kind that the folder `model` holds: on the same server as that one, or
/// else in an SQLite file, wherever the folder lies. Fails when the folder holds a store already.
std::unique_ptr<Store> createStoreLike(const QString& folder, const QString& model,
                                       const QString& name = "YKSYSTEM");
/// Makes a store in a schema of its own on a database server, and in the folder the small file that points
/// to it, after which openStore() finds it there. `server` is a libpq connection string, without a password.
/// Fails when the folder holds a store already.
std::unique_ptr<Store> createServerStore(const QString& folder, const QString& server,
                                         const QString& name = "YKSYSTEM");
/// Moves the folder's store onto a server, which `server` names as createServerStore() takes it, or with an
/// empty `server` from the server back into an SQLite file. The copy is compared with the original before the
/// folder points to it, and the original is removed after. Refused while anyone else has the store open.
void moveStore(const QString& folder, const QString& server);
/// Moves, in the same way, the stores of the folder and of all folders below it that are not there yet, and
/// tells how many.
int moveStores(const QString& folder, const QString& server);
/// Removes the files of the folder's store, or the schema that it points to, which nobody may have open. The
/// folder stays.
void removeStore(const QString& folder);

} // namespace tavelorn
