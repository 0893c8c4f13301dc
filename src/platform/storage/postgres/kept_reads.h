#pragma once

#include "platform/storage/rows.h"

#include <QHash>

namespace tavelorn::postgres {

/// What was read in transactions. While one holds the writer's turn nobody else writes, so an answer stays
/// true until this connection writes a row that it holds or that would enter it; and the next transaction,
/// which learns at its start which tables others wrote meanwhile, may use the answers of the tables that they
/// did not. The store forgets them all at a rollback or a change of structure, and answers from them only in a
/// transaction; the comment, which it keeps until it notices another's commit, at any time. Every one used is
/// a round trip saved.
class KeptReads {
public:
    /// The answer kept for the request, whose key is `key`, or one that a wider answer kept holds whole.
    std::optional<std::vector<StoredRow>> read(const QString& table, const QByteArray& key,
                                               const RowRequest& request) const;
    /// What the rows read for `wider` answer to `asked`, which it holds whole: a request of the same tag and
    /// order, from at or before where `asked` begins, that reads on past where it ends.
    static std::vector<StoredRow> answerFrom(const RowRequest& wider, const std::vector<StoredRow>& rows,
                                             const RowRequest& asked);
    const std::optional<StoredRow>* fetch(const QString& table, RecordNumber number) const;
    std::optional<int> rowCount(const QString& table) const;
    const std::optional<QString>& comment() const { return comment_; }

    /// `tag` is the index of the request's tag, or -1 for stored order.
    void keepRead(const QString& table, const QByteArray& key, const RowRequest& request, int tag,
                  const std::vector<StoredRow>& rows);
    void keepFetch(const QString& table, RecordNumber number, const std::optional<StoredRow>& row);
    void keepRowCount(const QString& table, int count);
    void keepComment(const QString& comment) { comment_ = comment; }

    /// After a write of the table that may have changed any answer.
    void forget(const QString& table);
    /// `keys` are the row's in each tag. Its number follows the highest, of deleted rows too: it is the new
    /// row count. The row, as written, enters the answers that it would be in, and answers a fetch.
    void noteAppend(const QString& table, const StoredRow& row, const std::vector<Key>& keys);
    /// `oldKeys` are the row's keys before the update, `keys` its keys now.
    void noteUpdate(const QString& table, const StoredRow& changed, const std::vector<Key>& oldKeys,
                    const std::vector<Key>& keys, bool markChanged);
    /// After another connection's commit, which does not tell whether it changed the comment.
    void forgetComment() { comment_.reset(); }
    void clear();

private:
    struct Read {
        RowRequest request;
        int tag;
        /// In order; past the limit when rows written since took their places in it, short of it when rows
        /// updated since left one that did not hold all of its range.
        std::vector<StoredRow> rows;
        /// Whether it holds every row of its range beyond its start, as one that ended short of its limit.
        /// One that is not holds every row from its start up to its last.
        bool whole;
        /// When it was kept or last answered, by the count of uses.
        mutable std::uint64_t used = 0;
    };
    struct Fetch {
        std::optional<StoredRow> row;
        mutable std::uint64_t used = 0;
    };
    struct Answers {
        QHash<QByteArray, Read> reads;
        QHash<RecordNumber, Fetch> fetches;
        std::optional<int> rowCount;
    };

    Answers& answersOf(const QString& table);
    /// Lets go of the answers used least lately until half of the budget remains.
    void makeRoom();
    std::uint64_t use() const { return ++uses_; }
    void enter(Read& read, const StoredRow& row, const std::vector<Key>& keys);
    /// What an answer counts towards the rows kept at most.
    static int weightOf(const Read& read) { return 1 + static_cast<int>(read.rows.size()); }

    QHash<QString, Answers> tables_;
    /// The answers and rows kept now, each answer counted with its rows.
    int kept_ = 0;
    mutable std::uint64_t uses_ = 0;
    std::optional<QString> comment_;
};

} // namespace tavelorn::postgres
