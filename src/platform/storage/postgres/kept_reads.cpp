#include "platform/storage/postgres/kept_reads.h"

namespace tavelorn::postgres {
namespace {

/// Rows kept at most, over all tables; a transaction that reads more reads the rest afresh.
constexpr int mostKept = 20'000;

} // namespace

const std::vector<StoredRow>* KeptReads::read(const QString& table, const QByteArray& request) const {
    const auto answers = tables_.constFind(table);
    if (answers == tables_.cend())
        return nullptr;
    const auto found = answers->reads.constFind(request);
    return found == answers->reads.cend() ? nullptr : &*found;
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

void KeptReads::keepRead(const QString& table, const QByteArray& request, const std::vector<StoredRow>& rows) {
    answersOf(table).reads.insert(request, rows);
    kept_ += 1 + static_cast<int>(rows.size());
}

void KeptReads::keepFetch(const QString& table, RecordNumber number, const std::optional<StoredRow>& row) {
    answersOf(table).fetches.insert(number, row);
    ++kept_;
}

void KeptReads::keepRowCount(const QString& table, int count) {
    answersOf(table).rowCount = count;
}

void KeptReads::noteAppend(const QString& table, RecordNumber number) {
    Answers& answers = tables_[table];
    answers.reads.clear();
    answers.fetches.remove(number);
    answers.rowCount = number;
}

void KeptReads::noteUpdate(const QString& table, const StoredRow& changed, bool inPlace) {
    const auto answers = tables_.find(table);
    if (answers == tables_.end())
        return;
    if (!inPlace) {
        answers->reads.clear();
        answers->fetches.remove(changed.number);
        return;
    }
    for (std::vector<StoredRow>& rows : answers->reads) {
        for (StoredRow& row : rows) {
            if (row.number == changed.number)
                row.record = changed.record;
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
