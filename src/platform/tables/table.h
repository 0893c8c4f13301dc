#pragma once

#include "platform/storage/rows.h"
#include "platform/storage/table_shape.h"

namespace tavelorn {

class Database;

/// What a cursor walks: a table of a database, or the result of a query that is worked out as it is read.
/// The reading members mean what those of Store do.
class Table {
public:
    virtual ~Table() = default;

    virtual SharedShape shape() = 0;
    virtual std::vector<StoredRow> read(const RowRequest& request) = 0;
    virtual std::optional<StoredRow> fetch(RecordNumber number) = 0;
    virtual int rowCount() = 0;
    virtual std::vector<StoredRow> readCounted(const RowRequest& request, int& rowCount) {
        rowCount = this->rowCount();
        return read(request);
    }
    virtual std::uint64_t version() = 0;
    virtual void catchUp() {}
    /// See Store::storedOrderBatch().
    virtual int storedOrderBatch() { return 16'384; }
    /// See Store::firstWalkBatch().
    virtual int firstWalkBatch() { return 16; }

    /// Where the rows are stored, under the shape's name. Null for a result that can only be read.
    virtual Database* database() = 0;
};

} // namespace tavelorn
