/*
 * Keeps a sorted set of keys and row numbers for the rows of a table that meet a condition.
 * build() fills it from the whole table; after that noteWrite() collects the numbers of written
 * rows, and bringUpToDate() files just those again before read() walks the set. A table version
 * other than version_ means a change that noteWrite() did not cover, and calls for a new build.
 */
#include "platform/tables/engine/private_index.h"

#include "platform/tables/database.h"
#include "platform/tables/engine/cursor_state.h"

namespace tavelorn {
namespace {

constexpr int rowsPerRead = 512;
constexpr std::chrono::milliseconds noticeableBuild(200);

/// Never destroyed, since cursors with static lifetime may end after it would.
std::vector<PrivateIndex*>& liveIndexes() {
    static auto* all = new std::vector<PrivateIndex*>;
    return *all;
}

} // namespace

PrivateIndex::PrivateIndex(CursorState& owner, const Formula& key, const Formula& condition)
    : table_(owner.table()), tableName_(table_->shape()->name()), formula_(key, owner),
      condition_(condition, owner) {
    build(owner);
    // Listed after the build, because a constructor that throws runs no destructor to take the
    // pointer out again.
    liveIndexes().push_back(this);
}

PrivateIndex::~PrivateIndex() {
    std::erase(liveIndexes(), this);
}

const KeyFormula& PrivateIndex::key(CursorState& reader) {
    const SharedStructure structure = table_->shape()->structure();
    if (structure != keyedStructure_) {
        const StoredRow blank{.record = Record(structure)};
        const RowFormula::Trial trial(formula_, blank, reader);
        key_ = KeyFormula(formula_.formula(), structure);
        // Set last, so that a key formula that throws for the new structure is tried again at the
        // next call.
        keyedStructure_ = structure;
    }
    return *key_;
}

Key PrivateIndex::keyOf(const StoredRow& row, CursorState& reader) {
    const KeyFormula& formula = row.record.sharedStructure() == keyedStructure_ ? *key_ : key(reader);
    const RowFormula::Trial trial(formula_, row, reader);
    return formula.of(row.record);
}

std::vector<StoredRow> PrivateIndex::read(const RowRequest& request, CursorState& reader) {
    bringUpToDate(request.after.has_value(), reader);
    std::vector<StoredRow> rows;
    auto [first, last] = stretch(request);
    while (first != last && std::ssize(rows) < request.limit) {
        // The stretch is half-open, so a backward walk steps down before it reads.
        const Entry& entry = request.backwards ? *--last : *first++;
        std::optional<StoredRow> row = table_->fetch(entry.second);
        // Deleted rows stay in the index and are left out here, without counting towards the
        // limit, so one index serves both kinds of request.
        if (row && (request.withDeleted || !row->deleted)) {
            row->key = entry.first;
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

void PrivateIndex::noteWrite(Database& database, const QString& table, RecordNumber number,
                             std::uint64_t versionBefore) {
    for (PrivateIndex* index : liveIndexes()) {
        if (index->table_->database() != &database || index->tableName_ != table)
            continue;
        index->written_.insert(number);
        // Call this once the table has its new version. If a write takes it from 5 to 6, an index
        // at 5 moves to 6 and has one row to file again, while one at 4 stays behind and is built
        // anew.
        if (index->version_ == versionBefore)
            index->version_ = index->table_->version();
    }
}

void PrivateIndex::bringUpToDate(bool stepping, CursorState& reader) {
    if (!stepping)
        table_->catchUp();
    if (table_->version() != version_) {
        // A walk under way may go on with an outdated index for a while, but not with one built
        // for another structure. A read that starts afresh does not wait.
        const bool mayWait = stepping && std::chrono::steady_clock::now() < restsUntil_ &&
                             table_->shape()->structure() == builtStructure_;
        if (!mayWait)
            build(reader);
    }
    while (!written_.empty()) {
        const RecordNumber number = *written_.begin();
        if (const auto known = byNumber_.extract(number))
            entries_.erase(known.mapped());
        const std::optional<StoredRow> row = table_->fetch(number);
        if (row && condition_.holds(*row, reader))
            byNumber_[number] = entries_.emplace(keyOf(*row, reader), number).first;
        // Removed last, so that a row whose formula throws is still noted for the next call. A row
        // that is gone or fails the condition just loses its entry.
        written_.erase(number);
    }
}

void PrivateIndex::build(CursorState& reader) {
    const Moment start = std::chrono::steady_clock::now();
    // Taken before reading, so that a write during the build leaves version_ behind and leads to
    // another build.
    const std::uint64_t version = table_->version();
    key(reader);

    std::vector<Entry> sorted;
    RowRequest request{.limit = rowsPerRead, .withDeleted = true, .fields = neededFields(reader)};
    for (bool more = true; more;) {
        const std::vector<StoredRow> rows = table_->read(request);
        for (const StoredRow& row : rows) {
            if (condition_.holds(row, reader))
                sorted.emplace_back(keyOf(row, reader), row.number);
        }
        // A full batch may have more after it: 1024 rows take three reads, the last one empty.
        more = std::ssize(rows) == request.limit;
        if (more)
            request.after = RowPosition{rows.back().key, rows.back().number};
    }
    std::ranges::sort(sorted);

    // Replaced after all formulas have run, so an Error in one leaves the old entries in place.
    // byNumber_ holds iterators into this set and must be refilled with it.
    entries_ = Entries(std::move_iterator(sorted.begin()), std::move_iterator(sorted.end()));
    byNumber_.clear();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry)
        byNumber_.emplace(entry->second, entry);
    written_.clear();
    version_ = version;
    builtStructure_ = keyedStructure_;

    // While others keep writing to a large table, a walk over it must not spend its time building.
    const Moment end = std::chrono::steady_clock::now();
    // A build of 300 ms lets walks go on for 3 s without another; one of 150 ms gives no rest.
    restsUntil_ = end - start > noticeableBuild ? end + 10 * (end - start) : end;
}

std::optional<std::vector<NameId>> PrivateIndex::neededFields(CursorState& reader) const {
    std::vector<NameId> fields;
    // Both formulas must be able to name their fields; otherwise the request carries no list.
    const bool known = formula_.addFieldsTo(fields, *keyedStructure_, reader) &&
                       condition_.addFieldsTo(fields, *keyedStructure_, reader);
    return known ? std::optional(fields) : std::nullopt;
}

auto PrivateIndex::stretch(const RowRequest& request) const
    -> std::pair<Entries::iterator, Entries::iterator> {
    // No row has the number 0, so {key, 0} lies before all rows of that key.
    Entry from{request.range.from.value_or(Key()), 0};
    std::optional<Entry> before;
    if (request.range.before)
        before = Entry{*request.range.before, 0};

    // After row 7 of key B, a forward read starts at {B, 8}. A backward one ends before {B, 7},
    // which the half-open stretch leaves out.
    if (request.after && request.backwards) {
        const Entry place{request.after->key, request.after->number};
        before = std::min(before.value_or(place), place);
    } else if (request.after) {
        from = std::max(from, Entry{request.after->key, request.after->number + 1});
    }
    // Bounds that meet or cross must stop here, or the first iterator could lie past the last and
    // the walk would never meet it.
    if (before && *before <= from)
        return {entries_.end(), entries_.end()};
    return {entries_.lower_bound(from), before ? entries_.lower_bound(*before) : entries_.end()};
}

} // namespace tavelorn
