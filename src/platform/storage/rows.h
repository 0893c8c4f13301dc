#pragma once

#include "platform/storage/key.h"

namespace tavelorn {

/// A row's place in its table: from 1, never reused. 0 stands for no row.
using RecordNumber = int;

struct StoredRow {
    RecordNumber number = 0;
    bool deleted = false;
    Record record;
    /// In the tag that the row was read by; empty in stored order.
    Key key;
};

/// A place in the order of a tag. Rows with the same key follow their record numbers.
struct RowPosition {
    Key key;
    RecordNumber number = 0;

    bool operator<(const RowPosition& other) const {
        const int order = key.compare(other.key);
        return order != 0 ? order < 0 : number < other.number;
    }
};

/// Asks for the next stretch of rows.
struct RowRequest {
    /// Empty for stored order, in which `range` and keys play no part.
    QString tag;
    KeyRange range;
    /// The exact reverse of the forward order, ties included.
    bool backwards = false;
    /// With a tag: the rows of its range in stored order, for a reader that needs no order of keys, such as
    /// one that sums or groups them. A store reads them as it keeps them, without going back and forth over
    /// its pages, but each such read may cost a look at all of the range's keys, so its batches should be
    /// large. Places (`after`) are then record numbers alone; the rows still carry their keys.
    bool storedOrder = false;
    /// Only rows beyond this place, in the direction of reading. No row needs to be there.
    std::optional<RowPosition> after;
    int limit = 1;
    bool withDeleted = false;
    /// When given, only these fields need to be read; the others may come blank.
    std::optional<std::vector<NameId>> fields;
};

/// Every member of the request, each piece with its length, so that no two requests share a key: for caches
/// of answers.
QByteArray requestKey(const RowRequest& request);

} // namespace tavelorn
