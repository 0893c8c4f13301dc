#include "platform/tables/engine/read_cache.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// More than the rights of a large firm; a table that asks more is read afresh.
constexpr int mostAnswers = 20000;
/// The fields of the rows kept of one table: a few megabytes. A walk of a long list, such as all the items of
/// a firm, would otherwise keep the whole list in memory for as long as it does not change, though it is
/// seldom walked again; so the table's answers go once they reach this, and the rows looked up most are soon
/// kept again.
constexpr std::size_t mostValues = 200'000;

/// What an answer holds for the budget: the fields of its rows, and at least one.
std::size_t valuesOf(const std::vector<StoredRow>& rows) {
    std::size_t values = 1;
    for (const StoredRow& row : rows)
        values += row.record.structure().size();
    return values;
}

std::size_t valuesOf(const std::optional<StoredRow>& row) {
    return 1 + (row ? row->record.structure().size() : 0);
}

std::size_t valuesOf(const QString& text) {
    return 1 + text.size() / 16;
}

/// As strictly as a record compares its fields: the trailing blanks of a memo count.
bool sameContent(const Value& a, const Value& b) {
    return a.is(ValueType::Text) && b.is(ValueType::Text) ? a.text() == b.text() : a == b;
}

/// Whether the rewrite may move the row in the order of a tag, or in or out of a range: it changes a field
/// whose name a tag's key mentions. Mentions are looked for as text, which at worst finds one too many.
bool mayMoveKeys(const TableDefinition& table, const Record& before, const Record& after) {
    if (before.sharedStructure() != after.sharedStructure())
        return true;
    for (int index = 0; index < after.structure().size(); ++index) {
        if (sameContent(after.at(index), before.at(index)))
            continue;
        const QString& name = after.structure()[index].name;
        if (std::ranges::any_of(table.tags, [&](const TagDefinition& tag) {
                return tag.key.contains(name, Qt::CaseInsensitive);
            }))
            return true;
    }
    return false;
}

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
    const std::size_t values = valuesOf(answer);
    if (store.version(table) != version || values > mostValues)
        return answer;
    Answers& now = tables_[table];
    if (now.values + values > mostValues)
        now = {.version = version};
    now.values += values;
    (now.*kept).insert(key, answer);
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

void ReadCache::noteUpdate(Store& store, const TableDefinition& table, const StoredRow& before,
                           const StoredRow& after, std::uint64_t versionBefore) {
    const auto known = tables_.find(table.name);
    if (known == tables_.end() || known->version != versionBefore || before.number != after.number)
        return;
    const std::uint64_t version = store.version(table.name);
    if (version == versionBefore || before.deleted != after.deleted ||
        mayMoveKeys(table, before.record, after.record))
        return;

    // A record's values are fitted to their fields as they are set, code page and width included, so that
    // the row as written is the row as the store now keeps it.
    Answers& answers = *known;
    const auto refresh = [&](StoredRow& kept) {
        if (kept.number == after.number)
            kept.record = after.record; // its keys, and so `kept.key`, stay
    };
    for (std::vector<StoredRow>& rows : answers.reads)
        std::ranges::for_each(rows, refresh);
    for (std::optional<StoredRow>& row : answers.fetches) {
        if (row)
            refresh(*row);
    }
    answers.derived.clear();
    answers.version = version;
}

std::vector<StoredRow> ReadCache::readCounted(Store& store, const QString& table, const RowRequest& request,
                                              int& rowCount) {
    const Answers& answers = answersOf(store, table);
    if (answers.rowCount) {
        rowCount = *answers.rowCount;
        return read(store, table, request);
    }
    const std::uint64_t version = answers.version;
    std::optional<int> counted;
    std::vector<StoredRow> rows = remembered<QByteArray, std::vector<StoredRow>>(
        store, table, &Answers::reads, requestKey(request), [&] {
            int count = 0;
            std::vector<StoredRow> read = store.readCounted(table, request, count);
            counted = count;
            return read;
        });
    if (!counted) {
        rowCount = this->rowCount(store, table); // the rows were kept
        return rows;
    }
    rowCount = *counted;
    if (store.version(table) == version)
        tables_[table].rowCount = *counted;
    return rows;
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
