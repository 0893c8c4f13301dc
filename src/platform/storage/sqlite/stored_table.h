#pragma once

#include "platform/storage/sqlite/columns.h"
#include "platform/storage/sqlite/connection.h"
#include "platform/storage/sqlite/table_sql.h"

#include <list>

namespace tavelorn::sqlite {

/// Reads and writes the rows of one table in one shape, through statements that it keeps. Each write is a
/// single statement, so it happens whole or not at all; the caller must be the store's writer.
class StoredTable {
public:
    /// `sqlName` is given only for a table that has been moved aside, which can be read in stored order.
    StoredTable(Connection& connection, SharedShape shape, const QString& sqlName = {});

    const SharedShape& shape() const { return shape_; }
    const TableSql& sql() const { return sql_; }

    /// `version` is the table's as the store counts its own writes to it: a read in stored order goes on
    /// from what the batch before looked up of the range while neither that nor another process changed it.
    std::vector<StoredRow> read(const RowRequest& request, std::uint64_t version);
    std::optional<StoredRow> fetch(RecordNumber number);
    int rowCount();

    RecordNumber append(const Record& record, bool deleted);
    void update(const StoredRow& stored, const StoredRow& changed);
    /// Rows that change the same fields are written by one statement.
    void updateRows(const std::vector<RowUpdate>& updates);

private:
    /// The statements that read one set of fields.
    struct Selection {
        std::vector<int> fields;
        std::map<Scan, Statement> statements;
    };

    /// The record numbers of a range read in stored order, in the order of reading.
    struct RangeNumbers {
        int tag = -1;
        KeyRange range;
        bool backwards = false;
        bool withDeleted = false;
        std::uint64_t version = 0;
        std::int64_t dataVersion = 0;
        std::vector<std::int64_t> numbers;

        bool serves(const RangeNumbers& other) const;
    };

    Selection& selectionOf(const std::optional<std::vector<NameId>>& fields);
    Statement& select(Selection& selection, const Scan& scan);
    void readByTag(std::vector<StoredRow>& rows, int tag, const RowRequest& request);
    void readInStoredOrder(std::vector<StoredRow>& rows, int tag, const RowRequest& request,
                           std::uint64_t version);
    const std::vector<std::int64_t>& numbersOfRange(RangeNumbers asked, const RowRequest& request);
    void collect(std::vector<StoredRow>& rows, int limit, Run& run, const Selection& selection,
                 const Scan& scan);

    /// Rows that a set write changes alike: the same columns to the same values, and their keys the same
    /// stretches to the same bytes.
    struct AlikeRows {
        std::vector<int> columns;
        std::vector<Value> values;  // of the fields among the columns
        std::vector<KeyMove> moves; // of the keys among them
        bool deleted = false;
        std::vector<const RowUpdate*> rows;

        bool isAlike(const AlikeRows& other) const;
    };

    void writeAlike(const AlikeRows& alike);
    std::vector<int> changedColumns(const StoredRow& stored, const StoredRow& changed,
                                    const std::vector<Key>& oldKeys, const std::vector<Key>& keys);
    Statement& setUpdate(const std::vector<int>& columns, int rows);
    void checkUnique(int tag, const Key& key, RecordNumber number, const Record& record);
    void bindColumn(Run& run, int column, const Record& record, const std::vector<Key>& keys,
                    bool deleted) const;

    Connection& connection_;
    SharedShape shape_;
    TableSql sql_;
    QList<Value> blanks_;
    std::vector<RecentTexts> recent_; // by field

    Selection wholeRows_;
    std::map<std::vector<NameId>, Selection> partialRows_;
    std::optional<Statement> highestNumber_;
    std::optional<Statement> insert_;
    std::map<int, Statement> rivals_;                         // by tag
    std::map<std::pair<int, bool>, Statement> numbersOfKeys_; // by tag, and whether bounded
    std::list<RangeNumbers> rangeNumbers_;          // of the walks in stored order going on, the latest first
    std::map<std::vector<int>, Statement> updates_; // by the columns that change
    std::map<std::pair<std::vector<int>, int>, Statement> setUpdates_; // and by the number of rows
    std::map<QString, Statement> alikeUpdates_;                        // by their text
    KeySplicer splicer_;
};

} // namespace tavelorn::sqlite
