#pragma once

#include "platform/storage/rows.h"

#include <QHash>

namespace tavelorn::postgres {

/// What was read in the open transaction. While it holds the writer's turn nobody else writes, so an answer
/// stays true until this connection writes the table; the store forgets them all when the transaction ends or
/// rolls back to a savepoint. Every one saved is a round trip to the server.
class KeptReads {
public:
    const std::vector<StoredRow>* read(const QString& table, const QByteArray& request) const;
    const std::optional<StoredRow>* fetch(const QString& table, RecordNumber number) const;
    std::optional<int> rowCount(const QString& table) const;
    const std::optional<QString>& comment() const { return comment_; }

    void keepRead(const QString& table, const QByteArray& request, const std::vector<StoredRow>& rows);
    void keepFetch(const QString& table, RecordNumber number, const std::optional<StoredRow>& row);
    void keepRowCount(const QString& table, int count);
    void keepComment(const QString& comment) { comment_ = comment; }

    /// After an update of the table.
    void forget(const QString& table) { tables_.remove(table); }
    /// After an append, which tells the count.
    void forget(const QString& table, int rowCount);
    void clear();

private:
    struct Answers {
        QHash<QByteArray, std::vector<StoredRow>> reads;
        QHash<RecordNumber, std::optional<StoredRow>> fetches;
        std::optional<int> rowCount;
    };

    Answers& answersOf(const QString& table);

    QHash<QString, Answers> tables_;
    int kept_ = 0;
    std::optional<QString> comment_;
};

} // namespace tavelorn::postgres
