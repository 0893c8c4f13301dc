#pragma once

#include "platform/tables/engine/view.h"

#include <chrono>

namespace tavelorn {

/// Hands out the rows that a view shows, one by one in one direction. It reads ahead in batches, which grow
/// while they are used up and are dropped when the table changes: at once for a write of this process, and
/// for another's commit once the batch has got old enough to ask the store.
class Scan {
public:
    struct Plan {
        KeyRange range;
        /// Against the order of the view.
        bool backwards = false;
        std::optional<RowPosition> after;
        int firstBatch = 1;
        /// The rows may come in stored order, for a reader that needs no order: where the view follows a
        /// tag of the table, its rows are then read in the order the table keeps them, in batches of the
        /// first one's size or of the table's storedOrderBatch(), whichever is larger.
        bool storedOrder = false;
        /// All that the caller needs of a row.
        std::optional<std::vector<NameId>> fields;
        /// Whether the first read also counts the table's rows, for a walk that passes over those appended
        /// after it began.
        bool counted = false;
    };

    Scan(SharedView view, Plan plan);

    /// Nothing when there are no more. Throws Error when the table was altered so that its keys changed.
    std::optional<StoredRow> next(CursorState& reader);
    /// Of the table, when the last row was read.
    std::uint64_t version() const { return version_; }
    bool isBackwards() const { return request_.backwards != view_->isDescending(); }
    /// The table's row count when the first rows were read, if the plan asked for it.
    std::optional<int> rowCountAtStart() const { return rowCount_; }
    const View& view() const { return *view_; }

private:
    bool isStale(CursorState& reader);
    bool hasReachedEnd(CursorState& reader) const;
    void readBatch(int rows, CursorState& reader);
    void checkKeyIsUnchanged(const TableShape& now, CursorState& reader) const;

    SharedView view_;
    KeyRange range_;
    KeyRange viewKeys_;
    RowRequest request_;
    SharedShape shape_;

    std::vector<StoredRow> batch_;
    int used_ = 0;
    bool counted_ = false;
    std::optional<int> rowCount_;
    std::uint64_t version_ = 0;
    std::chrono::steady_clock::time_point readAt_;
};

} // namespace tavelorn
