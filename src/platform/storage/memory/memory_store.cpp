/*
 * Keeps a whole database in this process: a map leads from a table name to its MemoryTable and a
 * version number. A change is made at once, and while a transaction is open a closure that
 * reverses it goes on one shared stack. Nested transactions only remember how high that stack
 * stood when they began, and a rollback runs the closures above that mark, newest first. Versions
 * come from one counter that only rises, so undoing a change to a table also takes a new number.
 */
#include "platform/storage/memory/memory_table.h"
#include "platform/storage/store_support.h"

namespace tavelorn {
namespace {

/// Inside a transaction each change leaves a step that undoes it.
class MemoryStore final : public Store {
public:
    QStringList tableNames() override {
        QStringList names;
        for (const auto& entry : tables_)
            names << entry.first;
        return names;
    }

    SharedShape shape(const QString& table) override {
        const auto found = tables_.find(table);
        return found == tables_.end() ? nullptr : found->second.table->shape();
    }

    void create(const TableDefinition& definition) override {
        const SharedShape shape = shapeOf(definition);
        if (tables_.contains(shape->name()))
            throw tableExistsError(shape->name());
        replace(shape->name(), std::make_shared<MemoryTable>(shape));
    }

    // Rows are converted into a separate table that takes the old one's place only at the end, so
    // a row that fails to convert or breaks a unique key leaves the store as it was.
    void alter(const TableDefinition& definition) override {
        const SharedShape shape = shapeOf(definition);
        const SharedTable old = slot(shape->name()).table;
        const auto altered = std::make_shared<MemoryTable>(shape);
        forEachRow([&](const RowRequest& request) { return old->read(request); },
                   [&](const StoredRow& row) { altered->append(convertedRow(row, *shape), row.deleted); });
        replace(shape->name(), altered);
    }

    // A new table is put in place instead of clearing the old one, which an open transaction can
    // then put back whole.
    void empty(const QString& table) override {
        replace(table, std::make_shared<MemoryTable>(slot(table).table->shape()));
    }

    void drop(const QString& table) override { replace(slot(table).table->shape()->name(), nullptr); }

    QString comment() override { return comment_; }

    void setComment(const QString& comment) override {
        // std::exchange runs while the closure is built, so the comment is set even when
        // onRollback() drops the closure.
        onRollback([this, old = std::exchange(comment_, comment)] { comment_ = old; });
    }

    std::vector<StoredRow> read(const QString& table, const RowRequest& request) override {
        return slot(table).table->read(request);
    }

    std::optional<StoredRow> fetch(const QString& table, RecordNumber number) override {
        return slot(table).table->fetch(number);
    }

    int rowCount(const QString& table) override { return slot(table).table->rowCount(); }

    std::uint64_t version(const QString& table) override {
        const auto found = tables_.find(table);
        return found == tables_.end() ? 0 : found->second.version;
    }

    void catchUp() override {}

    RecordNumber append(const QString& table, const Record& record, bool deleted) override {
        const RecordNumber number = slot(table).table->append(record, deleted);
        touch(table);
        // Undoing runs in reverse order, so later rows are gone by then and this one is the last
        // again.
        onRollback([this, table] { touch(table).removeLast(); });
        return number;
    }

    void update(const QString& table, const StoredRow& stored, const StoredRow& changed) override {
        const RecordNumber number = stored.number;
        MemoryTable::Entry old = slot(table).table->update({number, changed.deleted, changed.record});
        touch(table);
        // The undo step uses replace(), which puts the old entry back without checking unique keys
        // again.
        onRollback([this, table, number, old = std::move(old)] { touch(table).replace(number, old); });
    }

    // Each update is checked against the rows as the earlier ones left them, so the order of the
    // list can matter for unique keys.
    void updateRows(const QString& table, const std::vector<RowUpdate>& updates) override {
        inTransaction(*this, [&] {
            for (const RowUpdate& each : updates)
                update(table, each.stored, each.changed);
        });
    }

    void begin(const TransactionOptions&) override { transactionStarts_.push_back(undoSteps_.size()); }

    void commit() override {
        if (transactionStarts_.empty())
            throw noTransactionError();
        // Ending an inner transaction keeps its steps for the outer one. If the outer began at 0
        // steps, the inner at 2 and a third was added, the inner commit leaves 3, which an outer
        // rollback runs.
        transactionStarts_.pop_back();
        if (transactionStarts_.empty())
            undoSteps_.clear();
    }

    // Without a transaction this does nothing, where commit() throws. The steps must not add steps
    // of their own, or the loop would run those too; they therefore call touch() and exchange(),
    // which add none.
    void rollback() noexcept override {
        if (transactionStarts_.empty())
            return;
        for (; undoSteps_.size() > transactionStarts_.back(); undoSteps_.pop_back())
            undoSteps_.back()();
        transactionStarts_.pop_back();
    }

    int transactionDepth() const override { return static_cast<int>(transactionStarts_.size()); }

    // No other process can reach the store, so every state is a snapshot and every lock is free.
    void withSnapshot(const std::function<void()>& reads) override { reads(); }
    bool tryLock(const QString&, RecordNumber) override { return true; }
    void unlock(const QString&, RecordNumber) noexcept override {}
    bool tryLockTable(const QString&) override { return true; }
    void unlockTable(const QString&) noexcept override {}
    bool tryLockStore() override { return true; }
    void unlockStore() noexcept override {}

    bool tryHoldSign(const QString& name) override {
        checkSignName(name);
        // False when the name is already held, even through this same store. A rollback leaves
        // signs as they are.
        return signs_.insert(name).second;
    }
    void releaseSign(const QString& name) noexcept override { signs_.erase(name); }
    bool signLives(const QString& name) override {
        checkSignName(name);
        return signs_.contains(name);
    }

private:
    using SharedTable = std::shared_ptr<MemoryTable>;

    struct Slot {
        SharedTable table;
        std::uint64_t version = 0;
    };

    Slot& slot(const QString& table) {
        const auto found = tables_.find(table);
        if (found == tables_.end())
            throw noTableError(table);
        return found->second;
    }

    /// Gives the table a new version.
    MemoryTable& touch(const QString& table) {
        Slot& touched = slot(table);
        touched.version = ++lastVersion_;
        return *touched.table;
    }

    /// Null stands for no table.
    SharedTable exchange(const QString& name, SharedTable table) {
        const auto old = tables_.extract(name);
        if (table)
            tables_[name] = {std::move(table), ++lastVersion_};
        return old ? old.mapped().table : nullptr;
    }

    // The swap happens while the closure is built, as in setComment(). The closure's shared
    // pointer keeps the old table alive as long as a rollback may need it.
    void replace(QString name, SharedTable table) {
        onRollback([this, name, old = exchange(name, std::move(table))] { exchange(name, old); });
    }

    void onRollback(std::function<void()> undo) {
        if (!transactionStarts_.empty())
            undoSteps_.push_back(std::move(undo));
    }

    std::map<QString, Slot> tables_;
    QString comment_;
    std::uint64_t lastVersion_ = 0;
    std::vector<std::function<void()>> undoSteps_;
    std::vector<std::size_t> transactionStarts_; // in undoSteps_
    /// Nobody else can see them, so they need nothing but a name.
    std::set<QString> signs_;
};

} // namespace

std::unique_ptr<Store> makeMemoryStore() {
    return std::make_unique<MemoryStore>();
}

} // namespace tavelorn
