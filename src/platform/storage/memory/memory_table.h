#pragma once

#include "platform/storage/rows.h"
#include "platform/storage/table_shape.h"

#include <set>

namespace tavelorn {

/// The rows of one table of the memory store, with an ordered index per tag.
class MemoryTable {
public:
    /// A row with its key in each tag.
    struct Entry {
        Record record;
        bool deleted = false;
        std::vector<Key> keys;
    };

    explicit MemoryTable(SharedShape shape);

    const SharedShape& shape() const { return shape_; }
    int rowCount() const { return static_cast<int>(entries_.size()); }
    std::optional<StoredRow> fetch(RecordNumber number) const;
    std::vector<StoredRow> read(const RowRequest& request) const;

    RecordNumber append(const Record& record, bool deleted);
    /// Gives back what the row was.
    Entry update(const StoredRow& changed);

    // These undo the two above.
    void removeLast();
    Entry replace(RecordNumber number, Entry entry);

private:
    using Index = std::set<RowPosition>;

    /// Throws when another live row has one of its unique keys.
    Entry checkedEntry(RecordNumber number, const Record& record, bool deleted) const;
    std::vector<StoredRow> readStored(const RowRequest& request) const;
    std::vector<StoredRow> readByTag(const Index& index, const RowRequest& request) const;
    std::vector<StoredRow> readInStoredOrder(const Index& index, const RowRequest& request) const;
    void collect(std::vector<StoredRow>& rows, const RowPosition& position, const RowRequest& request) const;

    SharedShape shape_;
    std::vector<Entry> entries_;
    std::vector<Index> indexes_;
};

} // namespace tavelorn
