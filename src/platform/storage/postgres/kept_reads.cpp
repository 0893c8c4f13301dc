#include "platform/storage/postgres/kept_reads.h"

#include <limits>

namespace tavelorn::postgres {
namespace {

/// Rows kept at most, over all tables, some megabytes of document rows; past them all are let go, and read
/// afresh when asked for.
constexpr int mostKept = 5'000;

/// Whether a row at this place, with these keys, would be in the answer to the request, which held `rows`:
/// within its range and beyond its start, and before its last row unless the answer ended short of the
/// limit.
bool wouldHold(const RowRequest& request, int tag, const std::vector<StoredRow>& rows, RecordNumber number,
               bool deleted, const std::vector<Key>& keys) {
    if (deleted && !request.withDeleted)
        return false;
    const bool full = static_cast<int>(rows.size()) >= request.limit;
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

} // namespace

const std::vector<StoredRow>* KeptReads::read(const QString& table, const QByteArray& request) const {
    const auto answers = tables_.constFind(table);
    if (answers == tables_.cend())
        return nullptr;
    const auto found = answers->reads.constFind(request);
    return found == answers->reads.cend() ? nullptr : &found->rows;
}

const std::optional<StoredRow>* KeptReads::fetch(const QString& table, RecordNumber number) const {
    const auto answers = tables_.constFind(table);
    if (answers == tables_.cend())
        return nullptr;
    const auto found = answers->fetches.constFind(number);
    return found == answers->fetches.cend() ? nullptr : &*found;
}

std::optional<int> KeptReads::rowCount(const QString& table) const {
    const auto answers = tables_.constFind(table);
    return answers == tables_.cend() ? std::nullopt : answers->rowCount;
}

KeptReads::Answers& KeptReads::answersOf(const QString& table) {
    if (kept_ >= mostKept)
        clear();
    return tables_[table];
}

void KeptReads::keepRead(const QString& table, const QByteArray& key, const RowRequest& request, int tag,
                         const std::vector<StoredRow>& rows) {
    answersOf(table).reads.insert(key, {request, tag, rows});
    kept_ += 1 + static_cast<int>(rows.size());
}

void KeptReads::keepFetch(const QString& table, RecordNumber number, const std::optional<StoredRow>& row) {
    answersOf(table).fetches.insert(number, row);
    ++kept_;
}

void KeptReads::keepRowCount(const QString& table, int count) {
    answersOf(table).rowCount = count;
}

void KeptReads::noteAppend(const QString& table, const StoredRow& row, const std::vector<Key>& keys) {
    Answers& answers = tables_[table];
    answers.reads.removeIf([&](const auto& read) {
        return wouldHold(read->request, read->tag, read->rows, row.number, row.deleted, keys);
    });
    answers.fetches.remove(row.number);
    answers.rowCount = row.number;
}

void KeptReads::noteUpdate(const QString& table, const StoredRow& changed, const std::vector<Key>& keys,
                           bool keysOrMarkChanged) {
    const auto answers = tables_.find(table);
    if (answers == tables_.end())
        return;
    answers->reads.removeIf([&](const auto& read) {
        const bool held = std::ranges::any_of(read->rows, [&](const StoredRow& row) {
            return row.number == changed.number;
        });
        if (keysOrMarkChanged)
            return held || wouldHold(read->request, read->tag, read->rows, changed.number, changed.deleted, keys);
        return false;
    });
    // In place, the row keeps its keys, its mark and so its place in every answer, and takes its new values.
    if (!keysOrMarkChanged) {
        for (Read& read : answers->reads) {
            for (StoredRow& row : read.rows) {
                if (row.number == changed.number)
                    row.record = changed.record;
            }
        }
    }
    if (const auto fetched = answers->fetches.find(changed.number); fetched != answers->fetches.end())
        *fetched = changed;
}

void KeptReads::clear() {
    tables_.clear();
    kept_ = 0;
    comment_.reset();
}

} // namespace tavelorn::postgres
