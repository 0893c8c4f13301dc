#include "platform/storage/postgres/kept_reads.h"

#include <algorithm>
#include <limits>

namespace tavelorn::postgres {
namespace {

/// Rows kept at most, over all tables, some megabytes of document rows; past them the tables that hold the
/// most are let go until half remain, and read afresh when asked for.
constexpr int mostKept = 5'000;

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
    for (const StoredRow& row : rows) {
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
        const std::vector<StoredRow>& rows = found->rows;
        return std::vector(rows.begin(), rows.begin() + std::min<qsizetype>(std::ssize(rows), request.limit));
    }
    for (const Read& read : answers->reads) {
        if (std::optional<std::vector<StoredRow>> rows = within(read.request, read.rows, read.whole, request))
            return rows;
    }
    return std::nullopt;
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
    // The tables that hold the most go first: mostly lists read whole once, while the few rows that each
    // document line looks up again stay.
    if (kept_ < mostKept)
        return tables_[table];
    while (kept_ >= mostKept / 2 && !tables_.isEmpty()) {
        const auto weightOfTable = [](const Answers& answers) {
            int weight = static_cast<int>(answers.fetches.size());
            for (const Read& read : answers.reads)
                weight += weightOf(read);
            return weight;
        };
        auto largest = tables_.cbegin();
        for (auto each = tables_.cbegin(); each != tables_.cend(); ++each) {
            if (weightOfTable(*each) > weightOfTable(*largest))
                largest = each;
        }
        forget(QString(largest.key()));
    }
    return tables_[table];
}

void KeptReads::keepRead(const QString& table, const QByteArray& key, const RowRequest& request, int tag,
                         const std::vector<StoredRow>& rows) {
    Answers& answers = answersOf(table);
    if (const auto earlier = answers.reads.constFind(key); earlier != answers.reads.cend())
        kept_ -= weightOf(*earlier);
    const Read& read = *answers.reads.insert(key, {request, tag, rows, static_cast<int>(rows.size()) < request.limit});
    kept_ += weightOf(read);
}

void KeptReads::keepFetch(const QString& table, RecordNumber number, const std::optional<StoredRow>& row) {
    Answers& answers = answersOf(table);
    if (!answers.fetches.contains(number))
        ++kept_;
    answers.fetches.insert(number, row);
}

void KeptReads::keepRowCount(const QString& table, int count) {
    answersOf(table).rowCount = count;
}

void KeptReads::noteAppend(const QString& table, const StoredRow& row, const std::vector<Key>& keys) {
    Answers& answers = answersOf(table);
    // The row is known whole, so an answer that it enters takes it in at its place, as a read would give
    // it: a seek that found nothing before the insert and the same seek after it cost one read. One that
    // held all of its range goes on doing so, past its limit.
    for (Read& read : answers.reads) {
        if (!wouldHold(read.request, read.tag, read.rows, read.whole, row.number, row.deleted, keys))
            continue;
        const StoredRow entered{row.number, row.deleted, row.record, read.tag >= 0 ? keys[read.tag] : Key()};
        const auto before = [&](const StoredRow& kept) {
            const bool earlier = read.tag >= 0
                                     ? RowPosition{entered.key, entered.number} < RowPosition{kept.key, kept.number}
                                     : entered.number < kept.number;
            return read.request.backwards ? !earlier : earlier;
        };
        read.rows.insert(std::ranges::find_if(read.rows, before), entered);
        if (!read.whole)
            read.rows.pop_back();
        else
            ++kept_;
    }
    if (!answers.fetches.contains(row.number))
        ++kept_;
    answers.fetches.insert(row.number, row);
    answers.rowCount = row.number;
}

void KeptReads::noteUpdate(const QString& table, const StoredRow& changed, const std::vector<Key>& keys,
                           bool keysOrMarkChanged) {
    const auto answers = tables_.find(table);
    if (answers == tables_.end())
        return;
    if (keysOrMarkChanged) {
        answers->reads.removeIf([&](const auto& read) {
            const bool held = std::ranges::any_of(read->rows, [&](const StoredRow& row) {
                return row.number == changed.number;
            });
            const bool goes = held || wouldHold(read->request, read->tag, read->rows, read->whole,
                                                changed.number, changed.deleted, keys);
            if (goes)
                kept_ -= weightOf(read.value());
            return goes;
        });
    }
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
