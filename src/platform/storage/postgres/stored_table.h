#pragma once

#include "platform/storage/postgres/connection.h"

#include <map>
#include <span>
#include <thread>

namespace tavelorn::postgres {

/// One generation of a table on the server: reads and writes its rows, each in one statement, so that it
/// happens whole or not at all. The caller of a write must be the store's writer.
class StoredTable {
public:
    /// `lockKey` is the first number of the advisory locks of the table.
    StoredTable(SharedShape shape, std::int64_t generation, std::int32_t lockKey);

    const SharedShape& shape() const { return shape_; }
    std::int64_t generation() const { return generation_; }
    /// What SQL calls this generation.
    QString sqlName() const;
    QString createSql() const;

    // Each read also tells the structure counter of the store that it was read at, and one given `rowCount`
    // the table's row count too.
    std::vector<StoredRow> read(Connection& connection, const RowRequest& request, std::int64_t& structure,
                                int* rowCount = nullptr);
    /// A read's statement, for sending with others, and what its answer holds.
    struct PreparedRead {
        Connection::Statement statement;
        std::vector<int> fields;
        int tag = -1;
        bool counted = false;
    };
    PreparedRead prepareRead(const RowRequest& request, bool counted);
    std::vector<StoredRow> rowsOf(const PreparedRead& read, const Result& result, std::int64_t& structure,
                                  int* rowCount = nullptr) const;
    std::optional<StoredRow> fetch(Connection& connection, RecordNumber number, std::int64_t& structure);
    int rowCount(Connection& connection, std::int64_t& structure);

    RecordNumber append(Connection& connection, const Record& record, bool deleted);
    void update(Connection& connection, const StoredRow& stored, const StoredRow& changed);

    /// What a write sent later calls with its refusal before it throws it: that the table or row is held, or
    /// the row gone.
    using Refusal = std::function<void(const StorageError&)>;
    /// Whether a live row of the tag has this key, as far as the caller knows: unknown when empty.
    using KeyTaken = std::function<std::optional<bool>(int tag, const Key& key)>;
    /// Whether the row can be written without waiting for the answer: every key that it gives a unique tag
    /// is known to be free, so that no refusal comes that the caller might want to handle at once.
    bool mayAppendLater(const Record& record, bool deleted, const KeyTaken& taken) const;
    bool mayUpdateLater(const StoredRow& stored, const StoredRow& changed, const KeyTaken& taken) const;
    /// Writes sent with the next statement that waits. The number of the appended row is the caller's, who
    /// knows the last one as the writer.
    void appendLater(Connection& connection, const Record& record, bool deleted, RecordNumber number,
                     Refusal refusal);
    void updateLater(Connection& connection, const StoredRow& stored, const StoredRow& changed,
                     Refusal refusal);
    /// Rows that change the same fields are written by one statement.
    void updateRows(Connection& connection, const std::vector<RowUpdate>& updates);
    /// Rows of another store, already unique and numbered on from the last, many in one statement.
    void appendCopies(Connection& connection, const std::vector<StoredRow>& rows);

private:
    /// What a read's statement depends on.
    struct ReadForm {
        int tag = -1;
        bool backwards = false;
        bool withDeleted = false;
        /// By a tag's range, in stored order.
        bool storedOrder = false;
        /// A place in the tag's order.
        bool after = false;
        bool from = false;
        bool before = false;
        /// With the row count, in the column after the structure's.
        bool counted = false;
        std::vector<int> fields;

        auto operator<=>(const ReadForm&) const = default;
    };

    /// A row of a set write, with its keys.
    struct Written {
        const RowUpdate* update;
        std::vector<Key> keys;
    };
    void updateTogether(Connection& connection, const std::vector<int>& columns,
                        std::span<const Written> rows);

    /// An update's statement and what its answer must say.
    struct Update {
        Connection::Statement statement;
        std::vector<int> checkedTags; // unique, in the order of their checks
    };
    /// One sent `later` notes its refusal for the guard of the commit.
    Update updateOf(const StoredRow& stored, const StoredRow& changed, bool later = false) const;
    static void checkUpdate(const TableShape& shape, const Result& result, const Update& update,
                            const StoredRow& changed);
    Parameters appendParameters(const Record& record, bool deleted) const;

    QString readSql(const ReadForm& form) const;
    /// With the row's number as the last parameter, as a write sent later has, which notes its refusal for
    /// the guard of the commit; or else the next after the last.
    QString appendSql(bool numbered = false) const;
    QString keyColumn(int tag) const;
    /// The columns of a row, in the order in which they are read.
    QString selectedColumns(const std::vector<int>& fields, int tag) const;
    std::vector<int> selectedFields(const std::optional<std::vector<NameId>>& names) const;
    /// `first` is the column of the first row's number.
    void collect(std::vector<StoredRow>& rows, const Result& result, const std::vector<int>& fields, int tag,
                 int first = 1) const;
    /// A condition that holds when no other connection has this lock, which it takes and gives back.
    QString isFree(const QString& second, bool exclusive = false) const;

    SharedShape shape_;
    std::int64_t generation_;
    std::int32_t lockKey_;
    QString table_;
    std::vector<int> allFields_;
    QList<Value> blanks_;

    std::map<ReadForm, QString> reads_;
    QString fetchSql_;
    QString appendSql_;
    QString numberedAppendSql_;
    std::map<int, QString> copiesSql_; // by the number of rows
};

/// The setting of a transaction in which a write sent later was refused. A commit sent in the same round trip
/// as such writes follows a guard that fails when it is set, so that the commit does not run.
inline constexpr const char* refusedSetting = "tavelorn.refused";

/// The second numbers of the store's own advisory locks; a table's are 0, and its record numbers.
inline constexpr int storeLock = -1;
inline constexpr int turnLock = -2;

/// The server frees the locks of a connection that has ended a moment later, when it has noticed. A refusal
/// is final only once this moment has passed.
inline constexpr std::chrono::milliseconds lockGrace{50};

/// Runs `attempt` until it grants, for as long as the grace lasts.
template <class Attempt>
auto withinGrace(const Attempt& attempt) {
    const auto deadline = std::chrono::steady_clock::now() + lockGrace;
    for (;;) {
        auto granted = attempt();
        if (granted || std::chrono::steady_clock::now() >= deadline)
            return granted;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

/// The first number of the advisory locks of a table, or with an empty table name of the store itself.
std::int32_t lockKeyOf(const QString& schema, const QString& table = {});

} // namespace tavelorn::postgres
