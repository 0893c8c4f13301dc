#include "platform/storage/postgres/kept_reads.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace tavelorn::postgres {
namespace {

/// Rows kept at most, over all tables, some megabytes of document rows; past them the answers used least
/// lately are let go until seven eighths remain, and read afresh when asked for: the ranges that each
/// document reads again, such as the layers of its items, take in the rows written since, and so grow.
constexpr int rowsKeptAtMost = 5'000;
/// An answer that the rows written since have made larger than this goes first: read again, it is as small
/// as it was asked for. Such as the seek past a table's last key, which takes in every row appended.
constexpr int largestKept = rowsKeptAtMost / 8;

/// Whether a row at this place, with these keys, would be in the answer to the request, which held `rows`:
/// within its range and beyond its start, and before its last row unless the answer holds all of its range.
bool wouldHold(const RowRequest& request, int tag, const std::vector<StoredRow>& rows, bool whole,
               RecordNumber number, bool deleted, const std::vector<Key>& keys) {
    if (deleted && !request.withDeleted)
        return false;
    const bool full = !whole;
    if (tag < 0) {
        const RecordNumber start =
            request.after ? request.after->number
                          : (request.backwards ? std::numeric_limits<RecordNumber>::max() : 0);
        if (request.backwards ? number >= start : number <= start)
            return false;
        if (!full)
            return true;
        return !rows.empty() && (request.backwards ? number > rows.back().number : number < rows.back().number);
    }
    const RowPosition place{keys[tag], number};
    if ((request.range.from && place.key < *request.range.from) ||
        (request.range.before && !(place.key < *request.range.before)))
        return false;
    if (request.after && (request.backwards ? !(place < *request.after) : !(*request.after < place)))
        return false;
    if (!full)
        return true;
    if (rows.empty())
        return false;
    const RowPosition last{rows.back().key, rows.back().number};
    return request.backwards ? last < place : place < last;
}

bool hasFields(const RowRequest& kept, const RowRequest& asked) {
    if (!kept.fields)
        return true;
    return asked.fields && std::ranges::all_of(*asked.fields, [&](NameId name) {
               return std::ranges::find(*kept.fields, name) != kept.fields->end();
           });
}

/// The answer to `asked` that a kept answer of the same order holds, when it read from at or before where
/// `asked` begins and on past where it ends or as far as its limit: a seek within a range read whole, a
/// shorter read of the same start.
std::optional<std::vector<StoredRow>> within(const RowRequest& kept, const std::vector<StoredRow>& rows,
                                             bool whole, const RowRequest& asked) {
    if (kept.tag.isEmpty() || kept.tag != asked.tag || kept.backwards || asked.backwards || kept.after ||
        (asked.withDeleted && !kept.withDeleted) || !hasFields(kept, asked))
        return std::nullopt;
    if (kept.range.from && !(asked.range.from && !(*asked.range.from < *kept.range.from)))
        return std::nullopt;
    std::vector<StoredRow> answer;
    // In key order, so the rows before the asked range are passed over at once.
    const auto first = asked.range.from ? std::ranges::partition_point(
                                              rows, [&](const StoredRow& row) { return row.key < *asked.range.from; })
                                        : rows.begin();
    for (const StoredRow& row : std::ranges::subrange(first, rows.end())) {
        if (asked.range.before && !(row.key < *asked.range.before))
            return answer; // everything of the asked range is here
        if ((row.deleted && !asked.withDeleted) || (asked.range.from && row.key < *asked.range.from) ||
            (asked.after && !(*asked.after < RowPosition{row.key, row.number})))
            continue;
        answer.push_back(row);
        if (static_cast<int>(answer.size()) >= asked.limit)
            return answer;
    }
    const bool reachesEnd =
        whole && (!kept.range.before || (asked.range.before && !(*kept.range.before < *asked.range.before)));
    return reachesEnd ? std::optional(std::move(answer)) : std::nullopt;
}

} // namespace

std::optional<std::vector<StoredRow>> KeptReads::read(const QString& table, const QByteArray& key,
                                                      const RowRequest& request) const {
    const auto answers = tables_.constFind(table);
    if (answers == tables_.cend())
        return std::nullopt;
    if (const auto found = answers->reads.constFind(key); found != answers->reads.cend()) {
        // One that lost a row to an update since holds less than it was asked for, but not all of its range.
        const std::vector<StoredRow>& rows = found->rows;
        if (found->whole || std::ssize(rows) >= request.limit) {
            found->used = use();
            return std::vector(rows.begin(), rows.begin() + std::min<qsizetype>(std::ssize(rows), request.limit));
        }
    }
    for (const Read& read : answers->reads) {
        if (std::optional<std::vector<StoredRow>> rows = within(read.request, read.rows, read.whole, request)) {
            read.used = use();
            return rows;
        }
    }
    return std::nullopt;
}

std::vector<StoredRow> KeptReads::answerFrom(const RowRequest& wider, const std::vector<StoredRow>& rows,
                                             const RowRequest& asked) {
    std::optional<std::vector<StoredRow>> answer =
        within(wider, rows, static_cast<int>(rows.size()) < wider.limit, asked);
    return answer ? std::move(*answer) : std::vector<StoredRow>();
}

const std::optional<StoredRow>* KeptReads::fetch(const QString& table, RecordNumber number) const {
    const auto answers = tables_.constFind(table);
    if (answers == tables_.cend())
        return nullptr;
    const auto found = answers->fetches.constFind(number);
    if (found == answers->fetches.cend())
        return nullptr;
    found->used = use();
    return &found->row;
}


std::optional<int> KeptReads::rowCount(const QString& table) const {
    const auto answers = tables_.constFind(table);
    return answers == tables_.cend() ? std::nullopt : answers->rowCount;
}

KeptReads::Answers& KeptReads::answersOf(const QString& table) {
    if (kept_ >= rowsKeptAtMost)
        makeRoom();
    return tables_[table];
}

/// Answer by answer, not a table at a time: the ranges that each document reads again, such as the layers
/// of its items, stay among a large table's others, while a list read once, or a row written, and not used
/// since goes.
void KeptReads::makeRoom() {
    struct Kept {
        std::uint64_t used;
        QString table;
        std::optional<QByteArray> read; // or else a fetch
        RecordNumber number = 0;
    };
    std::vector<Kept> all;
    for (auto table = tables_.cbegin(); table != tables_.cend(); ++table) {
        for (auto read = table->reads.cbegin(); read != table->reads.cend(); ++read)
            all.push_back({weightOf(*read) > largestKept ? 0 : read->used, table.key(), read.key()});
        for (auto fetch = table->fetches.cbegin(); fetch != table->fetches.cend(); ++fetch)
            all.push_back({fetch->used, table.key(), std::nullopt, fetch.key()});
    }
    std::ranges::sort(all, {}, &Kept::used);
    for (const Kept& each : all) {
        if (kept_ < rowsKeptAtMost * 7 / 8 && each.used > 0)
            break;
        Answers& answers = tables_[each.table];
        if (each.read) {
            const auto read = answers.reads.constFind(*each.read);
            kept_ -= weightOf(*read);
            answers.reads.erase(read);
        } else {
            answers.fetches.remove(each.number);
            --kept_;
        }
    }
    tables_.removeIf([](auto& table) {
        const Answers& answers = table.value();
        return answers.reads.isEmpty() && answers.fetches.isEmpty() && !answers.rowCount;
    });
}

void KeptReads::keepRead(const QString& table, const QByteArray& key, const RowRequest& request, int tag,
                         const std::vector<StoredRow>& rows) {
    Answers& answers = answersOf(table);
    if (const auto earlier = answers.reads.constFind(key); earlier != answers.reads.cend())
        kept_ -= weightOf(*earlier);
    const Read& read = *answers.reads.insert(
        key, {request, tag, rows, static_cast<int>(rows.size()) < request.limit, use()});
    kept_ += weightOf(read);
}

void KeptReads::keepFetch(const QString& table, RecordNumber number, const std::optional<StoredRow>& row) {
    Answers& answers = answersOf(table);
    if (!answers.fetches.contains(number))
        ++kept_;
    answers.fetches.insert(number, {row, use()});
}

void KeptReads::keepRowCount(const QString& table, int count) {
    answersOf(table).rowCount = count;
}

/// The row, known whole, takes its place in the answer as a read would give it, which then holds more rows
/// than its limit: one that held all of its range goes on doing so, and one that did not goes on holding
/// every row up to its last.
void KeptReads::enter(Read& read, const StoredRow& row, const std::vector<Key>& keys) {
    if (!wouldHold(read.request, read.tag, read.rows, read.whole, row.number, row.deleted, keys))
        return;
    const StoredRow entered{row.number, row.deleted, row.record, read.tag >= 0 ? keys[read.tag] : Key()};
    const auto before = [&](const StoredRow& kept) {
        const bool earlier = read.tag >= 0
                                 ? RowPosition{entered.key, entered.number} < RowPosition{kept.key, kept.number}
                                 : entered.number < kept.number;
        return read.request.backwards ? !earlier : earlier;
    };
    const auto place = read.tag >= 0 && !read.request.backwards ? std::ranges::partition_point(
                                                                      read.rows, std::not_fn(before))
                                                                : std::ranges::find_if(read.rows, before);
    read.rows.insert(place, entered);
    ++kept_;
}

void KeptReads::noteAppend(const QString& table, const StoredRow& row, const std::vector<Key>& keys) {
    Answers& answers = answersOf(table);
    // A seek that found nothing before the insert and the same seek after it cost one read.
    for (Read& read : answers.reads)
        enter(read, row, keys);
    if (!answers.fetches.contains(row.number))
        ++kept_;
    answers.fetches.insert(row.number, {row, use()});
    answers.rowCount = row.number;
}

void KeptReads::noteUpdate(const QString& table, const StoredRow& changed, const std::vector<Key>& oldKeys,
                           const std::vector<Key>& keys, bool markChanged) {
    const auto answers = tables_.find(table);
    if (answers == tables_.end())
        return;
    // In an answer whose order its keys and mark leave as they were, the row keeps its place and takes its
    // new values; from one whose order they change, it goes, and enters it again where it now belongs.
    answers->reads.removeIf([&](auto& each) {
        Read& read = each.value();
        const bool moves = markChanged || (read.tag >= 0 && oldKeys[read.tag] != keys[read.tag]);
        const auto held =
            std::ranges::find_if(read.rows, [&](const StoredRow& row) { return row.number == changed.number; });
        if (!moves) {
            if (held != read.rows.end())
                held->record = changed.record;
            return false;
        }
        if (held != read.rows.end()) {
            read.rows.erase(held);
            --kept_;
            // Past its last row, one that did not hold all of its range knows nothing.
            if (!read.whole && read.rows.empty()) {
                kept_ -= weightOf(read);
                return true;
            }
        }
        enter(read, changed, keys);
        return false;
    });
    if (const auto fetched = answers->fetches.find(changed.number); fetched != answers->fetches.end())
        fetched->row = changed;
}

void KeptReads::forget(const QString& table) {
    const auto answers = tables_.constFind(table);
    if (answers == tables_.cend())
        return;
    for (const Read& read : answers->reads)
        kept_ -= weightOf(read);
    kept_ -= static_cast<int>(answers->fetches.size());
    tables_.erase(answers);
}

void KeptReads::clear() {
    tables_.clear();
    kept_ = 0;
    comment_.reset();
}

} // namespace tavelorn::postgres
