#include "platform/storage/sqlite/stored_table.h"

#include "platform/storage/sqlite/columns.h"
#include "platform/storage/store_support.h"

#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ranges>

namespace tavelorn::sqlite {
namespace {

using Bounds = Scan::Bounds;

/// Sets of fields come in any number; past this many the statements kept for them are let go.
constexpr std::size_t mostKeptSets = 64;

/// How far apart two rows of a range read in stored order may lie to be read by one statement: a row costs
/// less to pass over than a statement to start.
constexpr std::int64_t mostPassedOver = 16;
/// Walks in stored order of one table that take turns, each of whose range's numbers are kept.
constexpr std::size_t walksKept = 4;

/// Unlike ==, it minds the trailing blanks that a memo keeps.
bool isSame(const Value& a, const Value& b) {
    return a.is(ValueType::Text) ? a.text() == b.text() : a == b;
}

/// The same value, which binds as the same text: unlike isSame(), a number must have the same digits too.
bool isIdentical(const Value& a, const Value& b) {
    if (a.type() != b.type())
        return false;
    if (!a.is(ValueType::Number))
        return isSame(a, b);
    const Decimal x = a.number();
    const Decimal y = b.number();
    return std::memcmp(&x, &y, sizeof x) == 0;
}

/// Rows that change alike are written by one statement that names them, which costs SQLite much less than
/// one that joins them to their values; fewer are written with the others, by their values.
constexpr std::size_t fewestAlike = 16;
constexpr std::size_t mostAlikeAtOnce = 500;
/// A set write of rows that each change otherwise looks this far back for rows that change alike.
constexpr std::size_t alikeLookedAt = 8;

} // namespace

StoredTable::StoredTable(Connection& connection, SharedShape shape, const QString& sqlName)
    : connection_(connection), shape_(std::move(shape)),
      sql_(shape_->definition(), sqlName.isEmpty() ? shape_->name() : sqlName),
      blanks_(shape_->structure()->blanks().begin(), shape_->structure()->blanks().end()),
      recent_(blanks_.size()), splicer_(shape_) {
    for (int field = 0; field < blanks_.size(); ++field)
        wholeRows_.fields.push_back(field);
}

std::vector<StoredRow> StoredTable::read(const RowRequest& request, std::uint64_t version) {
    std::vector<StoredRow> rows;
    rows.reserve(std::clamp(request.limit, 0, 256));
    if (const int tag = requestedTag(*shape_, request); tag >= 0) {
        if (request.storedOrder)
            readInStoredOrder(rows, tag, request, version);
        else
            readByTag(rows, tag, request);
        return rows;
    }
    Selection& selection = selectionOf(request.fields);
    const Scan scan{Bounds::BeyondNumber, -1, request.backwards, request.withDeleted};
    const std::int64_t edge = request.backwards ? std::numeric_limits<std::int64_t>::max() : 0;
    Run run(select(selection, scan));
    collect(rows, request.limit, run.bind(request.after ? request.after->number : edge), selection, scan);
    return rows;
}

/// SQLite cannot seek to a pair of key and record number. So the rest of the key that was being read comes
/// from one statement, and the keys beyond it from another.
void StoredTable::readByTag(std::vector<StoredRow>& rows, int tag, const RowRequest& request) {
    Selection& selection = selectionOf(request.fields);
    Scan scan{Bounds::WithinKey, tag, request.backwards, request.withDeleted};
    KeyRange range = request.range;

    if (const auto& after = request.after) {
        if (range.contains(after->key)) {
            Run run(select(selection, scan));
            collect(rows, request.limit, run.bindKey(after->key).bind(after->number), selection, scan);
        }
        range = range.intersected(request.backwards ? KeyRange{.before = after->key}
                                                    : KeyRange{.from = after->key + '\0'});
    }
    if (std::ssize(rows) >= request.limit)
        return;

    scan.bounds = range.before ? Bounds::KeyRange : Bounds::FromKey;
    Run run(select(selection, scan));
    run.bindKey(range.from.value_or(Key()));
    if (range.before)
        run.bindKey(*range.before);
    collect(rows, request.limit, run, selection, scan);
}

bool StoredTable::RangeNumbers::serves(const RangeNumbers& other) const {
    return tag == other.tag && range.from == other.range.from && range.before == other.range.before &&
           backwards == other.backwards && withDeleted == other.withDeleted && version == other.version &&
           dataVersion == other.dataVersion;
}

/// Rows that lie out of stored order in a tag would each be looked for on a page of their own, which in a
/// table larger than the page cache is read again and again. So the index gives the numbers of the range,
/// and the rows are read in their order, those close together by one statement. One that passes over rows
/// between them tests the key, so that a row passed over is never taken. All statements read one state of
/// the table.
void StoredTable::readInStoredOrder(std::vector<StoredRow>& rows, int tag, const RowRequest& request,
                                    std::uint64_t version) {
    const KeyRange& range = request.range;
    const bool bounded = range.before.has_value();
    const auto bindRange = [&](Run& run) -> Run& {
        run.bindKey(range.from.value_or(Key()));
        if (bounded)
            run.bindKey(*range.before);
        return run;
    };
    const bool snapshot = !connection_.inTransaction();
    if (snapshot)
        Run(connection_.statement("BEGIN")).step();
    const auto end = qScopeGuard([&] {
        if (snapshot)
            connection_.abandonTransaction();
    });

    // Read in the snapshot, so that it tells whether another process has committed since the batch before.
    const std::int64_t dataVersion = connection_.integer("PRAGMA data_version");
    const std::vector<std::int64_t>& numbers =
        numbersOfRange({tag, range, request.backwards, request.withDeleted, version, dataVersion}, request);
    auto first = numbers.begin();
    if (request.after) {
        const std::int64_t after = request.after->number;
        first = request.backwards ? std::ranges::upper_bound(numbers, after, std::greater())
                                  : std::ranges::upper_bound(numbers, after);
    }

    const Scan passingOver{bounded ? Bounds::StoredKeyRange : Bounds::StoredFromKey, tag, request.backwards,
                           request.withDeleted};
    const Scan whole{Bounds::NumberRange, tag, request.backwards, request.withDeleted};
    Selection& selection = selectionOf(request.fields);
    while (first != numbers.end() && std::ssize(rows) < request.limit) {
        // A run of close rows reaches no further than the batch still needs: a long range read in many
        // batches would otherwise go over all of its remaining numbers for each.
        const auto needed = std::min<std::ptrdiff_t>(request.limit - std::ssize(rows), numbers.end() - first);
        auto last = first;
        while (last + 1 != first + needed && std::abs(*(last + 1) - *last) <= mostPassedOver)
            ++last;
        const bool passesOver = std::abs(*last - *first) != last - first;
        const Scan& scan = passesOver ? passingOver : whole;
        Run run(select(selection, scan));
        if (passesOver)
            bindRange(run);
        run.bind(std::min(*first, *last)).bind(std::max(*first, *last));
        collect(rows, request.limit, run, selection, scan);
        first = last + 1;
    }
    // A walk that has read its range asks no more of it.
    if (std::ssize(rows) < request.limit)
        rangeNumbers_.remove_if([&](const RangeNumbers& kept) { return &kept.numbers == &numbers; });
}

/// A long range is read in many batches, and looking all of its keys up again for each would make the walk
/// take time by the square of its rows. So the numbers are kept for the batches that follow, while the table
/// stays as it was.
const std::vector<std::int64_t>& StoredTable::numbersOfRange(RangeNumbers asked, const RowRequest& request) {
    if (request.after) {
        const auto kept =
            std::ranges::find_if(rangeNumbers_, [&](const RangeNumbers& each) { return each.serves(asked); });
        if (kept != rangeNumbers_.end()) {
            rangeNumbers_.splice(rangeNumbers_.begin(), rangeNumbers_, kept);
            return rangeNumbers_.front().numbers;
        }
    }

    const bool bounded = asked.range.before.has_value();
    auto statement = numbersOfKeys_.find({asked.tag, bounded});
    if (statement == numbersOfKeys_.end())
        statement =
            numbersOfKeys_
                .try_emplace({asked.tag, bounded}, connection_, sql_.numbersOfKeys(asked.tag, bounded))
                .first;
    {
        Run run(statement->second);
        run.bindKey(asked.range.from.value_or(Key()));
        if (bounded)
            run.bindKey(*asked.range.before);
        while (run.step())
            asked.numbers.push_back(run.integer(0));
    }
    if (asked.backwards)
        std::ranges::sort(asked.numbers, std::greater());
    else
        std::ranges::sort(asked.numbers);
    // Walks of the table that take turns each keep theirs, a few of them; numbers of another state of the
    // table serve no walk again.
    std::erase_if(rangeNumbers_, [&](const RangeNumbers& kept) {
        return kept.serves(asked) || kept.version != asked.version || kept.dataVersion != asked.dataVersion;
    });
    if (rangeNumbers_.size() >= walksKept)
        rangeNumbers_.pop_back();
    rangeNumbers_.push_front(std::move(asked));
    return rangeNumbers_.front().numbers;
}

std::optional<StoredRow> StoredTable::fetch(RecordNumber number) {
    const Scan scan{.bounds = Bounds::Number, .withDeleted = true};
    std::vector<StoredRow> rows;
    collect(rows, 1, Run(select(wholeRows_, scan)).bind(number), wholeRows_, scan);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

int StoredTable::rowCount() {
    if (!highestNumber_)
        highestNumber_.emplace(connection_, sql_.highestNumber());
    Run run(*highestNumber_);
    return run.step() ? static_cast<int>(run.integer(0)) : 0;
}

StoredTable::Selection& StoredTable::selectionOf(const std::optional<std::vector<NameId>>& fields) {
    if (!fields)
        return wholeRows_;
    if (const auto known = partialRows_.find(*fields); known != partialRows_.end())
        return known->second;
    if (partialRows_.size() >= mostKeptSets)
        partialRows_.clear();

    Selection& selection = partialRows_[*fields];
    for (const NameId name : *fields) {
        if (const int field = shape_->structure()->indexOf(name); field >= 0)
            selection.fields.push_back(field);
    }
    return selection;
}

Statement& StoredTable::select(Selection& selection, const Scan& scan) {
    if (const auto known = selection.statements.find(scan); known != selection.statements.end())
        return known->second;
    return selection.statements.try_emplace(scan, connection_, sql_.select(scan, selection.fields))
        .first->second;
}

void StoredTable::collect(std::vector<StoredRow>& rows, int limit, Run& run, const Selection& selection,
                          const Scan& scan) {
    const Structure& structure = *shape_->structure();
    while (std::ssize(rows) < limit && run.step()) {
        const auto number = static_cast<RecordNumber>(run.integer(0));
        QList<Value> values = blanks_;
        Value* const cells = values.data();
        int column = 2;
        for (const int field : selection.fields) {
            if (!readField(run, column++, structure[field], cells[field], recent_[field])) {
                throw connection_.error(
                    StorageError::Reason::Damaged,
                    QString("nečitelné pole %1 v záznamu číslo %2 tabulky %3")
                        .arg(structure[field].name, QString::number(number), shape_->name()));
            }
        }
        rows.push_back({number, run.integer(1) != 0, Record(shape_->structure(), std::move(values)),
                        scan.tag >= 0 ? run.key(column) : Key()});
    }
}

RecordNumber StoredTable::append(const Record& record, bool deleted) {
    const std::vector<Key> keys = keysOf(*shape_, record);
    for (int tag = 0; tag < std::ssize(keys) && !deleted; ++tag)
        checkUnique(tag, keys[tag], 0, record);

    if (!insert_)
        insert_.emplace(connection_, sql_.insert());
    Run run(*insert_);
    for (int column = 0; column < sql_.columnCount(); ++column)
        bindColumn(run, column, record, keys, deleted);
    run.step();
    return static_cast<RecordNumber>(connection_.lastRowId());
}

std::vector<int> StoredTable::changedColumns(const StoredRow& stored, const StoredRow& changed,
                                             const std::vector<Key>& oldKeys, const std::vector<Key>& keys) {
    const int fieldCount = shape_->structure()->size();

    std::vector<int> columns;
    for (int field = 0; field < fieldCount; ++field) {
        if (!isSame(stored.record.at(field), changed.record.at(field)))
            columns.push_back(field);
    }
    for (int tag = 0; tag < std::ssize(keys); ++tag) {
        const bool moves = keys[tag] != oldKeys[tag];
        if (moves)
            columns.push_back(fieldCount + tag);
        if (!changed.deleted && (moves || stored.deleted))
            checkUnique(tag, keys[tag], stored.number, changed.record);
    }
    columns.push_back(sql_.columnCount() - 1); // the deleted mark, so that there is always one
    return columns;
}

void StoredTable::update(const StoredRow& stored, const StoredRow& changed) {
    std::vector<Key> keys;
    std::vector<int> columns;
    const bool keepsShape = stored.record.sharedStructure() == shape_->structure() &&
                            changed.record.sharedStructure() == shape_->structure();
    if (keepsShape && stored.deleted == changed.deleted) {
        // Most rewrites change a few fields that no key reads, such as a counter or a sum, and a wide row
        // has many keys to work out: only those of the tags that may move are.
        ColumnChange change;
        try {
            change = columnChangeOf(*shape_, stored.record, changed.record);
        } catch (const Error& error) {
            throw StorageError(StorageError::Reason::Other,
                               QString("Záznam tabulky %1 nelze zařadit do indexu. %2")
                                   .arg(shape_->name(), error.message()));
        }
        const int fieldCount = shape_->structure()->size();
        columns = std::move(change.fields);
        for (const int tag : change.tags) {
            columns.push_back(fieldCount + tag);
            if (!changed.deleted)
                checkUnique(tag, change.keys[tag], stored.number, changed.record);
        }
        columns.push_back(sql_.columnCount() - 1); // the deleted mark, so that there is always one
        keys = std::move(change.keys);
    } else {
        keys = keysOf(*shape_, changed.record);
        columns = changedColumns(stored, changed, keysOf(*shape_, stored.record), keys);
    }
    auto statement = updates_.find(columns);
    if (statement == updates_.end()) {
        if (updates_.size() >= mostKeptSets)
            updates_.clear();
        statement = updates_.try_emplace(columns, connection_, sql_.update(columns)).first;
    }
    Run run(statement->second);
    for (const int column : columns)
        bindColumn(run, column, changed.record, keys, changed.deleted);
    run.bind(stored.number).step();
    if (connection_.changedRows() == 0)
        throw noRowError(shape_->name(), stored.number);
}

bool StoredTable::AlikeRows::isAlike(const AlikeRows& other) const {
    return deleted == other.deleted && columns == other.columns && moves == other.moves &&
           std::ranges::equal(values, other.values, isIdentical);
}

void StoredTable::updateRows(const std::vector<RowUpdate>& updates) {
    struct Written {
        const RowUpdate* update;
        std::vector<Key> keys;
    };
    std::vector<AlikeRows> alike;
    AlikeRows row;
    const std::vector<TagDefinition>& tags = shape_->definition().tags;
    const int fieldCount = shape_->structure()->size();
    for (const RowUpdate& each : updates) {
        if (each.stored.record.sharedStructure() != shape_->structure() ||
            each.changed.record.sharedStructure() != shape_->structure()) {
            update(each.stored, each.changed); // which says what is wrong with it
            continue;
        }
        const ColumnChange change = columnChangeOf(*shape_, each.stored.record, each.changed.record, false);
        // Such a row is written alone, so that the check of its key sees the rows written before it.
        const bool movesUniqueKey =
            std::ranges::any_of(change.tags, [&](int tag) { return tags[tag].isUnique(); });
        if (movesUniqueKey || each.stored.deleted != each.changed.deleted) {
            update(each.stored, each.changed);
            continue;
        }
        row.columns.assign(change.fields.begin(), change.fields.end());
        for (const int tag : change.tags)
            row.columns.push_back(fieldCount + tag);
        if (row.columns.empty())
            row.columns.push_back(sql_.columnCount() - 1); // the deleted mark, so that there is always one
        row.values.clear();
        for (const int field : change.fields)
            row.values.push_back(each.changed.record.at(field));
        row.moves.resize(change.tags.size());
        for (std::size_t at = 0; at < change.tags.size(); ++at)
            splicer_.move(row.moves[at], change.tags[at], each.stored.record, each.changed.record,
                          change.differs);
        row.deleted = each.changed.deleted;
        // The rows of a set mostly change as the row before them.
        const auto looked = alike.end() - std::ptrdiff_t(std::min(alike.size(), alikeLookedAt));
        auto same = std::find_if(std::make_reverse_iterator(alike.end()), std::make_reverse_iterator(looked),
                                 [&](const AlikeRows& rows) { return rows.isAlike(row); });
        if (same == std::make_reverse_iterator(looked)) {
            alike.push_back(row);
            alike.back().rows.clear();
            same = std::make_reverse_iterator(alike.end());
        }
        same->rows.push_back(&each);
    }

    std::map<std::vector<int>, std::vector<Written>> byColumns;
    for (const AlikeRows& rows : alike) {
        if (rows.rows.size() >= fewestAlike) {
            writeAlike(rows);
            continue;
        }
        std::vector<Written>& written = byColumns[rows.columns];
        for (const RowUpdate* each : rows.rows) {
            std::vector<Key> keys(tags.size());
            for (const int column : rows.columns) {
                if (const int tag = column - fieldCount; column >= fieldCount && tag < std::ssize(tags))
                    keys[tag] = shape_->key(tag).of(each->changed.record);
            }
            written.push_back({each, std::move(keys)});
        }
    }
    for (const auto& [columns, rows] : byColumns) {
        // SQLite takes some thirty thousand parameters in one statement.
        const int atOnce = std::clamp(30'000 / int(columns.size() + 1), 1, 500);
        for (std::size_t first = 0; first < rows.size(); first += atOnce) {
            const int count = int(std::min<std::size_t>(atOnce, rows.size() - first));
            Statement& statement = setUpdate(columns, count);
            Run run(statement);
            for (int row = 0; row < count; ++row) {
                const Written& written = rows[first + row];
                run.bind(written.update->stored.number);
                for (const int column : columns) {
                    // The keys stay in `rows` until the statement has run.
                    if (column >= fieldCount && column - fieldCount < std::ssize(written.keys))
                        run.bindKeyInPlace(written.keys[column - fieldCount]);
                    else
                        bindColumn(run, column, written.update->changed.record, written.keys,
                                   written.update->changed.deleted);
                }
            }
            run.step();
            if (connection_.changedRows() != count)
                throw noRowError(shape_->name(), rows[first].update->stored.number);
        }
    }
}

void StoredTable::writeAlike(const AlikeRows& alike) {
    const Structure& structure = *shape_->structure();
    const int fieldCount = structure.size();
    std::vector<std::vector<Splice>> splices(alike.columns.size());
    for (std::size_t at = 0, move = 0; at < alike.columns.size(); ++at) {
        if (alike.columns[at] >= fieldCount && alike.columns[at] < sql_.columnCount() - 1)
            splices[at] = alike.moves[move++].splices;
    }
    for (std::size_t first = 0; first < alike.rows.size(); first += mostAlikeAtOnce) {
        const int count = int(std::min(mostAlikeAtOnce, alike.rows.size() - first));
        const QString sql = sql_.updateAlike(alike.columns, splices, count);
        auto statement = alikeUpdates_.find(sql);
        if (statement == alikeUpdates_.end()) {
            if (alikeUpdates_.size() >= mostKeptSets)
                alikeUpdates_.clear();
            statement = alikeUpdates_.try_emplace(sql, connection_, sql).first;
        }
        Run run(statement->second);
        std::size_t value = 0;
        std::size_t move = 0;
        for (const int column : alike.columns) {
            if (column < fieldCount) {
                bindField(run, structure[column], alike.values[value++]);
            } else if (column < sql_.columnCount() - 1) {
                const KeyMove& moved = alike.moves[move++];
                if (moved.splices.empty()) {
                    run.bindKey(moved.bytes);
                    continue;
                }
                qsizetype from = 0;
                for (const Splice& splice : moved.splices) {
                    run.bindKey(moved.bytes.mid(from, splice.width));
                    from += splice.width;
                }
            } else {
                run.bind(alike.deleted);
            }
        }
        for (std::size_t at = first; at < first + count; ++at)
            run.bind(alike.rows[at]->stored.number);
        run.step();
        if (connection_.changedRows() != count)
            throw noRowError(shape_->name(), alike.rows[first]->stored.number);
    }
}

Statement& StoredTable::setUpdate(const std::vector<int>& columns, int rows) {
    const std::pair<std::vector<int>, int> form{columns, rows};
    auto statement = setUpdates_.find(form);
    if (statement == setUpdates_.end()) {
        if (setUpdates_.size() >= mostKeptSets)
            setUpdates_.clear();
        statement = setUpdates_.try_emplace(form, connection_, sql_.updateRows(columns, rows)).first;
    }
    return statement->second;
}

/// A unique index cannot do this: the tag's index holds the deleted rows too, and they may share any key.
void StoredTable::checkUnique(int tag, const Key& key, RecordNumber number, const Record& record) {
    if (!shape_->definition().tags[tag].isUnique())
        return;
    auto statement = rivals_.find(tag);
    if (statement == rivals_.end())
        statement = rivals_.try_emplace(tag, connection_, sql_.selectRival(tag)).first;
    const bool isTaken = Run(statement->second).bindKey(key).bind(number).step();
    if (isTaken)
        throw duplicateKeyError(*shape_, tag, record);
}

void StoredTable::bindColumn(Run& run, int column, const Record& record, const std::vector<Key>& keys,
                             bool deleted) const {
    const Structure& structure = *shape_->structure();
    if (column < structure.size())
        bindField(run, structure[column], record.at(column));
    else if (const std::size_t tag = column - structure.size(); tag < keys.size())
        run.bindKey(keys[tag]);
    else
        run.bind(deleted);
}

} // namespace tavelorn::sqlite
