#pragma once

#include "platform/storage/row_set_locks.h"
#include "platform/storage/sqlite/store_locks.h"
#include "platform/storage/sqlite/store_signs.h"
#include "platform/storage/sqlite/table_cache.h"

namespace tavelorn::sqlite {

/// A store in one SQLite file, for any number of processes on one machine.
class SqliteStore final : public Store, public RowSetLocks {
public:
    /// Without locks the store can only be read. The signs of life are files in `folder`.
    SqliteStore(std::unique_ptr<Connection> connection, std::unique_ptr<StoreLocks> locks,
                const QString& folder);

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
    /// The numbers of the range are kept from read to read (see StoredTable::numbersOfRange()).
    int storedOrderBatch() const override { return 2'048; }
    std::uint64_t version(const QString& table) override { return tables_.version(table); }
    void catchUp() override { tables_.catchUp(); }
    RecordNumber append(const QString& table, const Record& record, bool deleted) override;
    void update(const QString& table, const StoredRow& stored, const StoredRow& changed) override;
    void updateRows(const QString& table, const std::vector<RowUpdate>& updates) override;

    void begin(const TransactionOptions& options) override;
    void commit() override;
    void rollback() noexcept override;
    int transactionDepth() const override { return depth_; }
    void withSnapshot(const std::function<void()>& reads) override { tables_.withSnapshot(reads); }

    bool tryLock(const QString& table, RecordNumber number) override;
    void unlock(const QString& table, RecordNumber number) noexcept override;
    bool tryLockRows(const QString& table, std::span<const RecordNumber> numbers) override;
    void unlockRows(const QString& table, std::span<const RecordNumber> numbers) noexcept override;
    bool tryLockTable(const QString& table) override;
    void unlockTable(const QString& table) noexcept override;
    bool tryLockStore() override;
    void unlockStore() noexcept override;

    bool tryHoldSign(const QString& name) override;
    void releaseSign(const QString& name) noexcept override;
    bool signLives(const QString& name) override;

    void checkPages(std::chrono::milliseconds bound) override;

private:
    template <class Read>
    auto reading(const QString& table, const Read& read);
    void writing(const std::function<void()>& write);
    void restructuring(const QString& table, const std::function<void()>& change);

    void becomeWriter(const TransactionOptions& options);
    void noteFailure(const StorageError& error);
    void checkTransactionAlive();
    /// Throws for a store that can only be read.
    StoreLocks& locks();

    std::unique_ptr<StoreLocks> locks_; // first, so that the store counts as open until its file is closed
    std::unique_ptr<Connection> connection_;
    Catalogue catalogue_;
    TableCache tables_;
    StoreSigns signs_;

    int depth_ = 0;
    bool durable_ = true;
    /// Why SQLite rolled back the whole transaction, when its callers still think it open.
    std::optional<StorageError> loss_;
};

} // namespace tavelorn::sqlite
