#pragma once

#include "platform/storage/sqlite/key_splices.h"

namespace tavelorn::sqlite {

/// Which rows one SELECT reads, and in what order.
struct Scan {
    /// What the statement's parameters are.
    enum class Bounds {
        Number,       ///< the one row of a record number
        BeyondNumber, ///< stored order, beyond a record number
        WithinKey,    ///< the rows of one key, beyond a record number
        FromKey,      ///< a key and all greater ones
        KeyRange,     ///< from a key to before another
        // In stored order, from one record number to another: all rows, the rows of a key and all greater
        // ones, or those from a key to before another.
        NumberRange,
        StoredFromKey,
        StoredKeyRange,
    };

    Bounds bounds = Bounds::Number;
    int tag = -1;
    bool backwards = false;
    bool withDeleted = false;

    auto operator<=>(const Scan&) const = default;
};

/// The text of the statements on one table.
///
/// Its columns are `row$` (the record number), `deleted$`, the fields, and `key$<TAG>` for each tag; no name
/// of a field can have a "$". Where columns are given by number, the fields count from 0, the keys follow
/// them and the deleted mark is last.
class TableSql {
public:
    /// `name` is what SQL calls the table.
    TableSql(const TableDefinition& definition, const QString& name);

    int columnCount() const { return static_cast<int>(columns_.size()); }

    QString create() const;
    /// Drops the table, leaving its rows in another one that has no keys.
    QString moveAside(const QString& newName) const;
    QString empty() const;
    QString drop() const;

    QString highestNumber() const;
    /// Gives the record number, the deleted mark, the fields and, when it follows a tag, the key.
    QString select(const Scan& scan, const std::vector<int>& fields) const;
    /// The record numbers of a tag's keys from one on, or from one to before another, in no order.
    QString numbersOfKeys(int tag, bool bounded) const;
    /// Takes a key and a record number; finds a live row of that key with another number.
    QString selectRival(int tag) const;
    /// Takes every column.
    QString insert() const;
    /// Takes these columns and the record number.
    QString update(const std::vector<int>& columns) const;
    /// Of as many rows, each bound as its number and then the columns.
    QString updateRows(const std::vector<int>& columns, int rows) const;
    /// Gives as many rows the same columns: it takes the columns, a key with splices as the new bytes of each
    /// stretch, and then the record numbers. `splices` is by column, empty for a column that takes its value
    /// whole.
    QString updateAlike(const std::vector<int>& columns, const std::vector<std::vector<Splice>>& splices,
                        int rows) const;

private:
    const QString& keyColumn(int tag) const { return columns_[types_.size() + tag]; }

    QString table_;
    QStringList columns_;
    QStringList types_; // of the fields
    QStringList indexes_;
};

} // namespace tavelorn::sqlite
