#pragma once

#include "platform/tables/cursor.h"
#include "platform/tables/engine/row_formula.h"

namespace tavelorn {

class PrivateIndex;

/// Which rows of its table a cursor shows, and in what order. It is replaced, never changed, so a walk keeps
/// the one that it began with.
struct View {
    Order order;
    /// What `order` names, when that is no tag of the table.
    std::shared_ptr<PrivateIndex> index;
    /// Kept as pieces, which still mean the same when the table is altered.
    KeyPieces leading;
    KeyRange range;
    RowFormula filter;
    /// The condition of a search, which holds beside the filter.
    RowFormula sought;
    RowTest test;
    bool withDeleted = false;

    bool isDescending() const { return order.direction == Direction::Descending; }
    bool hasKeysOf(const View& other) const { return index == other.index && order.tag == other.order.tag; }

    /// Null in stored order. Throws Error when the table has no such tag.
    const KeyFormula* key(const TableShape& shape, CursorState& reader) const;
    /// Empty in stored order, and when the table has lost the tag.
    Key keyOf(const StoredRow& row, CursorState& reader) const;
    /// The keys that need to be read: the range, narrowed by the filter.
    KeyRange keysToRead(const TableShape& shape, CursorState& reader) const;
    /// For a row that was read within those keys.
    bool shows(const StoredRow& row, CursorState& reader) const;
    bool testsRows() const { return test || !filter.formula().isEmpty() || !sought.formula().isEmpty(); }
};

using SharedView = std::shared_ptr<const View>;

} // namespace tavelorn
