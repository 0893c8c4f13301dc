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
    if (answers.version != version ||
        answers.reads.size() + answers.fetches.size() + answers.derived.size() > mostAnswers)
        answers = {.version = version};
    return answers;
}

template <class Key, class Answer>
Answer ReadCache::remembered(Store& store, const QString& table, QHash<Key, Answer> Answers::*kept,
                             const Key& key, const std::function<Answer()>& ask) {
    Answers& answers = answersOf(store, table);
    if (const auto known = (answers.*kept).constFind(key); known != (answers.*kept).cend())
        return *known;
    const std::uint64_t version = answers.version;
    Answer answer = ask();
    // Only what was read while the table stayed as it was; a read may notice a change of structure.
    if (store.version(table) == version)
        (tables_[table].*kept).insert(key, answer);
    return answer;
}

std::vector<StoredRow> ReadCache::read(Store& store, const QString& table, const RowRequest& request) {
    return remembered<QByteArray, std::vector<StoredRow>>(store, table, &Answers::reads, requestKey(request),
                                                          [&] { return store.read(table, request); });
}

std::optional<StoredRow> ReadCache::fetch(Store& store, const QString& table, RecordNumber number) {
    return remembered<RecordNumber, std::optional<StoredRow>>(store, table, &Answers::fetches, number,
                                                              [&] { return store.fetch(table, number); });
}

QString ReadCache::derived(Store& store, const QString& table, const QByteArray& key,
                           const std::function<QString()>& work) {
    return remembered<QByteArray, QString>(store, table, &Answers::derived, key, work);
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
