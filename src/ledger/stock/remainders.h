#pragma once

#include "platform/storage/rows.h"
#include "platform/values/decimal.h"

#include <QString>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavelorn {

/// A quantity of a receipt with its value, of which the issues of a run take their parts.
struct Remainder {
    Decimal quantity;
    Decimal value;

    /// What `wanted` of it is worth, taking it away: all that is left when it takes all, else its share to
    /// the heller. The quantity taken is the smaller of the two.
    Decimal take(Decimal wanted);
};

/// What is left of the receipts in this run. The stored layers keep what their issues drew before the run, so
/// that the books add up after every row; these are what the issues priced in this run have left, which the
/// layers take over at the end.
class Remainders {
public:
    // Of FIFO rows: every layer in the normal mode, only the corrected pieces in the value-only mode

    void setRow(RecordNumber row, Decimal quantity, Decimal value);
    const Remainder* ofRow(RecordNumber row) const;
    /// What `wanted` of the row's remainder is worth, taking it away.
    Decimal takeFromRow(RecordNumber row, Decimal wanted);
    bool hasRows() const { return !rows_.empty(); }

    // The working list of the value-only mode, by delivery item and serial number

    using ListKey = std::pair<QString, QString>;
    void addToList(const ListKey& key, Decimal quantity, Decimal value);
    /// The entry of the key; failing that, with `anyNumber`, the receipt's first entry whatever its number.
    std::optional<ListKey> findInList(const ListKey& key, bool anyNumber) const;
    Decimal takeFromList(const ListKey& key, Decimal wanted);
    const std::map<ListKey, Remainder>& list() const { return list_; }

    // What one draw of an issue on a layer took, whose parts share it: by the delivery item and
    // serial number and the receipt drawn on

    using DrawKey = std::pair<QString, QString>;
    void setDraw(const DrawKey& key, Remainder drawn);
    const Remainder* ofDraw(const DrawKey& key) const;

    /// The changes since the last commit are kept, or undone when the rows they were made for are rolled back.
    void commit();
    void rollBack();

    /// A place in the changes since the last commit, for a row that is rolled back while the rows before it
    /// in the same transaction are kept.
    struct Mark {
        std::size_t rows = 0, list = 0, draws = 0;
    };
    Mark mark() const { return {rowsBefore_.size(), listBefore_.size(), drawsBefore_.size()}; }
    /// Undoes the changes made since `mark`.
    void rollBackTo(const Mark& mark);

private:
    std::unordered_map<RecordNumber, Remainder> rows_;
    std::map<ListKey, Remainder> list_;
    std::vector<std::pair<RecordNumber, std::optional<Remainder>>> rowsBefore_;
    std::vector<std::pair<ListKey, std::optional<Remainder>>> listBefore_;
    std::map<DrawKey, Remainder> draws_;
    std::vector<std::pair<DrawKey, std::optional<Remainder>>> drawsBefore_;
};

} // namespace tavelorn
