/*
 * Holds rows in a vector where row n sits at index n - 1, and for each tag a sorted set of key and
 * number pairs that must stay in step with it. New or changed rows first pass checkedEntry(),
 * which works out the keys and throws before anything is altered. Reading walks the vector, one
 * index in key order, or one index whose matches are then sorted by number. Rows marked deleted
 * stay in both places and are sifted out in collect().
 */
#include "platform/storage/memory/memory_table.h"

#include "platform/storage/store_support.h"

#include <algorithm>
#include <limits>

namespace tavelorn {

// `indexes_` is sized from `shape_`, which is declared before it and so is already set.
MemoryTable::MemoryTable(SharedShape shape)
    : shape_(std::move(shape)), indexes_(shape_->definition().tags.size()) {}

std::optional<StoredRow> MemoryTable::fetch(RecordNumber number) const {
    if (number < 1 || number > rowCount())
        return std::nullopt;
    const Entry& entry = entries_[number - 1];
    return StoredRow{number, entry.deleted, entry.record};
}

std::vector<StoredRow> MemoryTable::read(const RowRequest& request) const {
    const int tag = requestedTag(*shape_, request);
    if (tag < 0)
        return readStored(request);
    return request.storedOrder ? readInStoredOrder(indexes_[tag], request)
                               : readByTag(indexes_[tag], request);
}

std::vector<StoredRow> MemoryTable::readInStoredOrder(const Index& index, const RowRequest& request) const {
    const RecordNumber edge = request.backwards ? std::numeric_limits<RecordNumber>::max() : 0;
    const RecordNumber after = request.after ? request.after->number : edge;
    std::vector<RowPosition> positions;
    for (auto place = index.lower_bound({request.range.from.value_or(Key()), 0});
         place != index.end() && request.range.contains(place->key); ++place) {
        if (request.backwards ? place->number < after : place->number > after)
            positions.push_back(*place);
    }
    // The limit can be applied only after sorting, since the index is in key order. Going forward
    // after row 5, matches 3, 8 and 6 become 6 and 8.
    std::ranges::sort(positions, [&](const RowPosition& one, const RowPosition& other) {
        return request.backwards ? one.number > other.number : one.number < other.number;
    });
    std::vector<StoredRow> rows;
    for (auto place = positions.begin(); place != positions.end() && std::ssize(rows) < request.limit;
         ++place)
        collect(rows, *place, request);
    return rows;
}

std::vector<StoredRow> MemoryTable::readStored(const RowRequest& request) const {
    const std::int64_t step = request.backwards ? -1 : 1;
    std::int64_t number = request.backwards ? rowCount() : 1;
    if (request.after) {
        const std::int64_t next = request.after->number + step;
        // A start outside the table is pulled back to its edge: with 5 rows, going backwards after
        // 9 gives min(5, 8) = 5, while after 4 it gives 3.
        number = request.backwards ? std::min(number, next) : std::max(number, next);
    }
    std::vector<StoredRow> rows;
    for (; number >= 1 && number <= rowCount() && std::ssize(rows) < request.limit; number += step)
        collect(rows, {.number = static_cast<RecordNumber>(number)}, request);
    return rows;
}

std::vector<StoredRow> MemoryTable::readByTag(const Index& index, const RowRequest& request) const {
    std::vector<StoredRow> rows;
    const auto collectFrom = [&](auto place, auto end) {
        for (; place != end && std::ssize(rows) < request.limit && request.range.contains(place->key);
             ++place)
            collect(rows, *place, request);
    };

    if (request.backwards) {
        std::optional<RowPosition> end = request.after;
        // The end is exclusive, and number 0 sorts ahead of the real rows of a key. With `before`
        // C and a last row {C, 7}, the end becomes {C, 0} and the walk begins at the last row
        // below C.
        if (const auto& before = request.range.before; before && (!end || *before <= end->key))
            end = RowPosition{*before, 0};
        collectFrom(std::make_reverse_iterator(end ? index.lower_bound(*end) : index.end()), index.rend());
    } else {
        const RowPosition start{request.range.from.value_or(Key()), 0};
        // No row has number 0, so upper_bound still finds the first row of `from`, yet it skips
        // the row named by `after`.
        collectFrom(index.upper_bound(request.after ? std::max(start, *request.after) : start), index.end());
    }
    return rows;
}

void MemoryTable::collect(std::vector<StoredRow>& rows, const RowPosition& position,
                          const RowRequest& request) const {
    const Entry& entry = entries_[position.number - 1];
    if (request.withDeleted || !entry.deleted)
        rows.push_back({position.number, entry.deleted, entry.record, position.key});
}

MemoryTable::Entry MemoryTable::checkedEntry(RecordNumber number, const Record& record, bool deleted) const {
    Entry entry{record, deleted, keysOf(*shape_, record)};
    if (record.sharedStructure() != shape_->structure())
        entry.record = Record(shape_->structure()).copyFrom(record);

    for (int tag = 0; tag < std::ssize(indexes_); ++tag) {
        // A deleted row may repeat a unique key; it is checked once an update makes it live again.
        if (deleted || !shape_->definition().tags[tag].isUnique())
            continue;
        const Key& key = entry.keys[tag];
        const Index& index = indexes_[tag];
        for (auto other = index.lower_bound({key, 0}); other != index.end() && other->key == key; ++other) {
            // An update meets its own old entry in the index and must pass over it; append() gives
            // 0, which matches no row.
            if (other->number != number && !entries_[other->number - 1].deleted)
                throw duplicateKeyError(*shape_, tag, record);
        }
    }
    return entry;
}

RecordNumber MemoryTable::append(const Record& record, bool deleted) {
    entries_.push_back(checkedEntry(0, record, deleted));
    // The end is only a hint, which makes inserting quick when rows arrive in key order.
    for (std::size_t tag = 0; tag < indexes_.size(); ++tag)
        indexes_[tag].insert(indexes_[tag].end(), {entries_.back().keys[tag], rowCount()});
    return rowCount();
}

MemoryTable::Entry MemoryTable::update(const StoredRow& changed) {
    if (changed.number < 1 || changed.number > rowCount())
        throw noRowError(shape_->name(), changed.number);
    return replace(changed.number, checkedEntry(changed.number, changed.record, changed.deleted));
}

// The indexes go first, because the key and the number to erase are read from the entry that
// pop_back() destroys.
void MemoryTable::removeLast() {
    for (std::size_t tag = 0; tag < indexes_.size(); ++tag)
        indexes_[tag].erase({entries_.back().keys[tag], rowCount()});
    entries_.pop_back();
}

// Neither the number nor unique keys are checked here: update() has done so, and an undo puts back
// an entry that stood there before.
MemoryTable::Entry MemoryTable::replace(RecordNumber number, Entry entry) {
    Entry& stored = entries_[number - 1];
    for (std::size_t tag = 0; tag < indexes_.size(); ++tag) {
        if (entry.keys[tag] != stored.keys[tag]) {
            indexes_[tag].erase({stored.keys[tag], number});
            indexes_[tag].insert({entry.keys[tag], number});
        }
    }
    return std::exchange(stored, std::move(entry));
}

} // namespace tavelorn
