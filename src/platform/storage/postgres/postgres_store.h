#pragma once

#include "platform/storage/postgres/kept_reads.h"
#include "platform/storage/postgres/stored_table.h"

#include <QHash>
#include <QSet>
#include <map>
#include <set>

namespace tavelorn::postgres {

/// A store in one schema on a PostgreSQL server, for workstations that share it over the network.
class PostgresStore final : public Store {
public:
    /// Connects to the server, which is a libpq connection string, and announces itself there. `shown` is
    /// what messages call the store.
    PostgresStore(const QString& server, const QString& shown, const QString& schema);
    ~PostgresStore() override;

    QStringList tableNames() override;
    SharedShape shape(const QString& table) override;
    void create(const TableDefinition& definition) override;
    void alter(const TableDefinition& definition) override;
    void empty(const QString& table) override;
    void drop(const QString& table) override;
    QString comment() override;
    void setComment(const QString& comment) override;

    std::vector<StoredRow> read(const QString& table, const RowRequest& request) override;
    std::optional<StoredRow> fetch(const QString& table, RecordNumber number) override;
    int rowCount(const QString& table) override;
    std::vector<StoredRow> readCounted(const QString& table, const RowRequest& request,
                                       int& rowCount) override;
    std::vector<std::vector<StoredRow>> readTogether(const std::vector<TableRead>& reads) override;
    std::uint64_t version(const QString& table) override {
        // What a cache above keeps by it is read ahead of the begin, as the answers kept here are, in a
        // transaction sent whole; one whose begin waits for its first read begins first.
        takeSentBegin();
        if (awaitingBegin())
            settleBegin();
        noteReadAhead(table);
        return foreignCommits_ + foreignWrites_.value(table) + ownChanges_.value(table);
    }
    void catchUp() override;
    void noticeCommits() override;
    RecordNumber append(const QString& table, const Record& record, bool deleted) override;
    void update(const QString& table, const StoredRow& stored, const StoredRow& changed) override;
    void updateRows(const QString& table, const std::vector<RowUpdate>& updates) override;

    void begin(const TransactionOptions& options) override;
    void commit() override;
    void rollback() noexcept override;
    int transactionDepth() const override { return depth_; }
    int firstWalkBatch() const override { return 32; }
    void sendingWhole(const std::function<void()>& body) override;
    void sendingWholeAtOnce(const std::function<void()>& body) override;
    bool answered() override;
    bool sendBegin() override;
    void waitForDisk(std::chrono::milliseconds patience) override;
    void withSnapshot(const std::function<void()>& reads) override;

    bool tryLock(const QString& table, RecordNumber number) override;
    void unlock(const QString& table, RecordNumber number) noexcept override;
    bool tryLockTable(const QString& table) override;
    void unlockTable(const QString& table) noexcept override;
    bool tryLockStore() override;
    void unlockStore() noexcept override;

    bool tryHoldSign(const QString& name) override;
    void releaseSign(const QString& name) noexcept override;
    bool signLives(const QString& name) override;

    /// Rows of another store in its stored order, which this table does not have yet: fewer round trips than
    /// appending them one by one, and with their own numbers. Only in a transaction.
    void appendCopies(const QString& table, const std::vector<StoredRow>& rows);

    /// The libpq connection string, what messages call the store, and its schema.
    const QString& server() const { return server_; }
    const QString& shown() const { return shown_; }
    const QString& schema() const { return schema_; }

    /// The login that the store is connected with, and whether it is the owner's of the schema or a member.
    const QString& login() const { return login_; }
    bool administers() const { return administers_; }

    /// How many times this store has waited for the server.
    std::int64_t roundTrips() const { return connection_->roundTrips(); }

private:
    /// Locks held here, so that they can be taken again on a new connection.
    struct HeldLocks {
        std::map<std::pair<QString, RecordNumber>, int> rows;
        QHash<QString, int> tables;
        int store = 0;
        std::set<QString> signs;
    };

    void connect();
    /// Outside a transaction, a connection that is lost is made again, once, and the locks taken again;
    /// those that another has taken meanwhile are lost.
    template <class Action>
    auto reconnecting(const Action& action);
    void takeLocksAgain();
    bool takeRowLock(const QString& table, RecordNumber number);
    bool takeTableLock(const QString& table);
    bool takeStoreLock();
    bool takeSign(const QString& name);

    std::shared_ptr<StoredTable> find(const QString& table);
    std::shared_ptr<StoredTable> get(const QString& table);
    std::shared_ptr<StoredTable> tableOf(const TableDefinition& definition, std::int64_t generation,
                                         const std::shared_ptr<StoredTable>& former) const;

    template <class Read>
    auto reading(const QString& table, const Read& read);
    template <class Read>
    auto readingOnce(const QString& table, const Read& read);
    /// A read, and with it the row count when `rowCount` is given.
    std::vector<StoredRow> readRows(const QString& table, const RowRequest& request, int* rowCount);
    /// In a transaction, which holds the writer's turn, or in a snapshot, what is read stays true until this
    /// connection writes it, and the next transaction learns at its start which tables others wrote since.
    bool keepsReads() const { return depth_ > 0 || inSnapshot_; }
    /// Whether a read may be answered from what is kept: not before the counters of its begin are known.
    bool answersKept() {
        takeSentBegin();
        return keepsReads() && !awaitingBegin();
    }
    void writing(const std::function<void()>& write);
    void restructuring(const QString& table, const std::function<void(std::int64_t generation)>& change);
    void retire(const StoredTable& table);
    void dropRetired();

    /// The statement that gives the store's counters, and the tables written by the commits not yet known.
    QString countersSql() const;
    /// The same, prepared, with the commits known as its parameter.
    static QString countersStatement();
    void noteCounters(const Result& counters);
    void catchUpStructure();
    /// On which the commits of the store are told.
    QString commitChannel() const;
    void markWritten(const QString& table);
    void noteWrite(const QString& table);
    void noteAppend(const QString& table, const StoredRow& row);
    void noteUpdate(const QString& table, const StoredRow& stored, const StoredRow& changed);
    void checkTransactionAlive();
    /// The statements of a begin: the writer's turn within the patience, and the counters.
    std::vector<Connection::Statement> turnStatements(const TransactionOptions& options) const;
    /// Puts a begin that waits for the first statement before it, with a guard that fails when others have
    /// written what was read ahead of it, and before that a rollback that waits.
    void sendBeginAhead();
    /// A transaction sent whole has read ahead of its begin: a table among them that the counters show
    /// written by another connection since, or a change of structure, ends it.
    void checkReadAhead(const Result& counters, const QSet<QString>& read);
    /// Sends a begin that still waits, on its own.
    void settleBegin();
    /// The begin of the open transaction waits for its first read (TransactionOptions::whileWaiting).
    bool awaitingBegin() const { return beginUnsent_ && beginWithRead_; }
    /// A read or a write that may carry such a begin, with what waits to be sent (savepoints, writes sent
    /// later): when the begin is refused there, nothing of the transaction has run, so it begins again as
    /// usual, and the work is done again with what waited.
    template <class Work>
    auto carryingBegin(const Work& work);
    /// After a begin refused so: the writer's turn waited for in tries until the deadline, on a connection
    /// made again if it was found lost. `waited`: the turn was refused, and the caller is told so first.
    void beginAgain(bool waited);
    /// Whether the connection is lost, as far as what the server has sent already tells: one that the server
    /// has ended, as a restart does, is found so before anything is sent on it. Notes the commits heard of.
    bool connectionFoundLost();
    /// Reads the answer of a begin sent at once (sendBegin), and begins again if it was refused.
    void takeSentBegin();
    /// The guard sent with a begin that waited: it fails when the structure has changed, or another
    /// connection has written one of the tables read ahead of it.
    Connection::Statement readAheadGuard(const QSet<QString>& read) const;
    /// A commit sent without waiting failed: what it wrote is undone as by a rollback.
    void sentCommitFailed(const StorageError& error, const QSet<QString>& written);
    void noteReadAhead(const QString& table) {
        if (beginUnsent_)
            readAhead_.insert(table);
    }
    /// What a write sent later calls when the server refuses it.
    StoredTable::Refusal refusal();
    StoredTable::KeyTaken keyTaken(const QString& table, const TableShape& shape) const;

    QString server_;
    QString shown_;
    QString schema_;
    QString login_;
    bool administers_ = false;
    std::unique_ptr<Connection> connection_;
    std::int32_t storeKey_;
    QHash<QString, std::shared_ptr<StoredTable>> tables_;
    /// Asked for and not found since the structure last known; they are answered from here only in a
    /// transaction, which knows the structure when it begins.
    QSet<QString> missing_;

    std::int64_t knownCommits_ = -1;
    std::int64_t knownStructure_ = -1;
    /// Of every table, as when another connection changed a structure.
    std::uint64_t foreignCommits_ = 0;
    /// Of the tables that other connections wrote.
    QHash<QString, std::uint64_t> foreignWrites_;
    QHash<QString, std::uint64_t> ownChanges_;

    int depth_ = 0;
    bool inSnapshot_ = false;
    /// Whether the open transaction's commit waits for the disk.
    bool durable_ = true;
    /// A commit that did not wait for the disk has written since the last that did.
    bool unflushed_ = false;
    // In the open transaction
    QSet<QString> written_;
    bool restructured_ = false;
    bool wrote_ = false;
    std::optional<StorageError> loss_;
    /// The serial number of each transaction open, the outermost first.
    std::vector<std::uint64_t> levels_;
    std::uint64_t lastLevel_ = 0;
    /// A write sent later that the server refused, and the transaction that it was written in: until that
    /// one or one around it is rolled back, everything fails with it.
    struct Refused {
        StorageError error;
        std::uint64_t level;
    };
    std::optional<Refused> refused_;
    /// Another connection has said that it committed, and the counters are not read since.
    bool toldOfCommits_ = false;

    // A transaction sent whole (sendingWhole)
    /// The next outermost begin waits for the first statement that needs an answer.
    bool beginLater_ = false;
    /// The begin of the open transaction waits so, and with what options.
    bool beginUnsent_ = false;
    /// It waits for the transaction's first read, and nothing is read ahead of it (no guard of what was).
    bool beginWithRead_ = false;
    /// Such a begin found the structure changed: its guard stopped what followed it.
    bool structureMoved_ = false;
    /// Such a begin was sent at once, and its answer is still to be read; then what refused it.
    bool beginInFlight_ = false;
    std::optional<StorageError> sentBeginRefusal_;
    TransactionOptions unsentOptions_;
    /// The tables read or written before the begin went, from answers kept from earlier transactions.
    QSet<QString> readAhead_;
    /// Others had written some of them: the transaction is to be run again.
    bool readStale_ = false;
    /// The begin went, and the counters that follow the writer's turn have not come back.
    bool turnAsked_ = false;
    /// The rollback of such a transaction, which goes first in the next round trip.
    bool rollbackUnsent_ = false;
    /// The commit of the next one sent whole returns before its answer (sendingWholeAtOnce).
    bool answerLater_ = false;
    /// How the last one that did so ended, once its answer has been read: refused as read before others'
    /// writes, or failed.
    bool sentStale_ = false;
    std::optional<StorageError> sentFailure_;

    HeldLocks held_;
    KeptReads kept_;
};

template <class Work>
auto PostgresStore::carryingBegin(const Work& work) {
    takeSentBegin();
    if (!awaitingBegin())
        return work();
    std::vector<Connection::Unsent> waiting = connection_->unsent();
    bool waited = false;
    try {
        return work();
    } catch (const StorageError& error) {
        // The counters that follow the turn never came, or told of another structure.
        if (!std::exchange(turnAsked_, false) && !std::exchange(structureMoved_, false))
            throw;
        waited = error.reason == StorageError::Reason::Busy;
    }
    beginAgain(waited);
    connection_->sendAgain(std::move(waiting));
    return work();
}

template <class Action>
auto PostgresStore::reconnecting(const Action& action) {
    if (depth_ > 0 || inSnapshot_)
        return action();
    if (connection_->isBroken()) {
        connect();
        takeLocksAgain();
    }
    try {
        return action();
    } catch (const StorageError&) {
        if (!connection_->isBroken() || depth_ > 0)
            throw;
    }
    connect();
    takeLocksAgain();
    return action();
}

} // namespace tavelorn::postgres
