#pragma once

#include "platform/tables/engine/bound_rules.h"
#include "platform/tables/transaction.h"

namespace tavelorn {

/// A row, and the version of its table in which it looked so.
struct RowAsOf {
    StoredRow row;
    std::uint64_t version = 0;
    /// False for a row as this process wrote it, before it was read back: the store may keep a value
    /// otherwise than it was given, and a rule must see the old row as stored.
    bool asRead = true;
};

/// One write of one row with its rules, in a transaction of its own that ends with insert() or change().
class RowWriter {
public:
    /// Throws Error for a table that can only be read.
    RowWriter(Table& table, const WriteFlags& flags);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;
    ~RowWriter();

    /// Whether a row's write, with its rules, is under way.
    static bool isWriting();

    /// `fill` gets a row with the fields' defaults.
    RowAsOf insert(const std::function<void(Record&)>& fill);
    /// `edit` gets the row as it is stored now: `known`, where that was read whole at the table's present
    /// version, else the row read again.
    RowAsOf change(RecordNumber number, const std::function<void(StoredRow&)>& edit,
                   const RowAsOf* known = nullptr);

private:
    using Stage = std::function<void(const RowWrite&)> Rule::*;

    RowWrite describe(const StoredRow* old, StoredRow& row) const;
    void runRules(Stage stage, const StoredRow* old, StoredRow& row);
    void keepPromisedNumber();
    StoredRow fetch(RecordNumber number);
    StoredRow current(RecordNumber number, const RowAsOf* known);
    void append(StoredRow& row);
    void update(const StoredRow& stored, const StoredRow& changed);
    RowAsOf finish(const StoredRow* old, StoredRow row);

    Table& table_;
    const WriteFlags& flags_;
    Database& database_;
    Transaction transaction_;
    SharedShape shape_;
    std::shared_ptr<const BoundRules> bound_;
    /// The number that the `before` rules of this insert were told, while they run.
    RecordNumber promised_ = 0;
    /// The write whose rules made this one.
    RowWriter* outer_;
    int depth_;
};

/// Throws Error for a result that is stored nowhere.
Database& databaseOf(Table& table);

} // namespace tavelorn
