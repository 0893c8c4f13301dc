#pragma once

#include "platform/storage/store.h"
#include "platform/storage/table_definition.h"

#include <QHash>

#include <functional>

namespace tavelorn {

/// What was read of the tables that are read far more often than written, such as rights and units, kept
/// while their version() stays. Before each answer outside a transaction the store is asked to notice others'
/// commits, which costs nothing while there are none; so a change made here or elsewhere is seen by the next
/// read, and an unchanged table is not read again.
class ReadCache {
public:
    /// The most rows that a kept read asks for: a look-up's, and the first reads of a walk, as a document's
    /// lines or an item's prices are read. A walk that goes on through a long list asks for more at a time,
    /// and its batches go to the store each time: kept, a list that fits the budget would be read from memory
    /// and a longer one from the store, so that a search through the firm's partners would cost the more a
    /// partner the more partners there are, and the long list would push the look-ups out of the budget.
    static constexpr int mostRowsKept = 32;
    static bool keeps(const RowRequest& request) { return request.limit <= mostRowsKept; }

    std::vector<StoredRow> read(Store& store, const QString& table, const RowRequest& request);
    std::optional<StoredRow> fetch(Store& store, const QString& table, RecordNumber number);
    int rowCount(Store& store, const QString& table);
    /// Asks the store for both at once where it knows neither.
    std::vector<StoredRow> readCounted(Store& store, const QString& table, const RowRequest& request,
                                       int& rowCount);
    /// What `work` makes of the table's rows alone, kept under `key` as the reads are.
    QString derived(Store& store, const QString& table, const QByteArray& key,
                    const std::function<QString()>& work);

    /// After this connection rewrote one row of the table, which took it from `versionBefore` to the
    /// store's version now. Where the answers were those of `versionBefore` and the row keeps its keys and
    /// its place among the deleted, they hold the row as written and stay; otherwise they go as with any
    /// change. So a counter that the unit's row keeps does not make every reader of the units read again.
    void noteUpdate(Store& store, const TableDefinition& table, const StoredRow& before,
                    const StoredRow& after, std::uint64_t versionBefore);

private:
    struct Answers {
        std::uint64_t version = 0;
        QHash<QByteArray, std::vector<StoredRow>> reads;
        QHash<RecordNumber, std::optional<StoredRow>> fetches;
        std::optional<int> rowCount;
        QHash<QByteArray, QString> derived;
        /// The fields of the rows kept, for the budget of a table.
        std::size_t values = 0;
    };

    /// Those of the table, emptied when it has changed.
    Answers& answersOf(Store& store, const QString& table);
    /// The answer kept under `key`, or else what `ask` gets, kept if the table did not change meanwhile.
    template <class Key, class Answer>
    Answer remembered(Store& store, const QString& table, QHash<Key, Answer> Answers::*kept, const Key& key,
                      const std::function<Answer()>& ask);

    QHash<QString, Answers> tables_;
};

} // namespace tavelorn
