#include "platform/tables/engine/read_cache.h"

namespace tavelorn {
namespace {

/// More than the rights of a large firm; a table that asks more is read afresh.
constexpr int mostAnswers = 20000;

} // namespace

ReadCache::Answers& ReadCache::answersOf(Store& store, const QString& table) {
    if (store.transactionDepth() == 0)
        store.noticeCommits();
    const std::uint64_t version = store.version(table);
    Answers& answers = tables_[table];
    if (answers.version != version || answers.reads.size() + answers.fetches.size() > mostAnswers)
        answers = {.version = version};
    return answers;
}

std::vector<StoredRow> ReadCache::read(Store& store, const QString& table, const RowRequest& request) {
    Answers& answers = answersOf(store, table);
    const QByteArray key = requestKey(request);
    if (const auto known = answers.reads.constFind(key); known != answers.reads.cend())
        return *known;
    const std::uint64_t version = answers.version;
    std::vector<StoredRow> rows = store.read(table, request);
    // Only what was read while the table stayed as it was; a read may notice a change of structure.
    if (store.version(table) == version)
        tables_[table].reads.insert(key, rows);
    return rows;
}

std::optional<StoredRow> ReadCache::fetch(Store& store, const QString& table, RecordNumber number) {
    Answers& answers = answersOf(store, table);
    if (const auto known = answers.fetches.constFind(number); known != answers.fetches.cend())
        return *known;
    const std::uint64_t version = answers.version;
    std::optional<StoredRow> row = store.fetch(table, number);
    if (store.version(table) == version)
        tables_[table].fetches.insert(number, row);
    return row;
}

int ReadCache::rowCount(Store& store, const QString& table) {
    Answers& answers = answersOf(store, table);
    if (answers.rowCount)
        return *answers.rowCount;
    const std::uint64_t version = answers.version;
    const int count = store.rowCount(table);
    if (store.version(table) == version)
        tables_[table].rowCount = count;
    return count;
}

} // namespace tavelorn
