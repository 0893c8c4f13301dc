#pragma once

#include "platform/storage/store.h"

#include <QHash>

#include <functional>

namespace tavelorn {

/// What one piece of work, such as the entry of a document line or the permit of an order, has read of the
/// tables that it read ahead, outside transactions, for its later steps to use again: a line's checks then
/// read its item's stock state, layers and request once, where each would read them afresh. Other tables are
/// read as always. An answer is used while the table's
/// `version()` stays, the store first noticing others' commits as for the caches of rights, so a change made
/// here, or elsewhere and heard of, is read again. It is the caller that says how long its work lasts, and so
/// how old an answer may be: a check made so relies on the save's own checks, made under its locks.
///
/// Reads in a transaction are the store's own affair, and go to it as always.
class HeldReads {
public:
    /// Reads together, in one round trip to a server, what each of `seeks` would read first of a stored
    /// table that is not held yet, and holds it; each is run until that read and no further. A seek that
    /// finds all it reads held is run whole.
    void readAhead(const std::vector<std::function<void()>>& seeks);
    /// Lets go of all, and holds nothing more until read ahead again, as at the start of another line.
    void clear() { tables_.clear(); }

    /// While a HoldReads of this lives.
    std::vector<StoredRow> read(Store& store, const QString& table, const RowRequest& request);
    /// The same for a walk's first read, which also asks the table's row count.
    std::vector<StoredRow> readCounted(Store& store, const QString& table, const RowRequest& request,
                                       int& rowCount);

private:
    struct Answers {
        std::uint64_t version = 0;
        QHash<QByteArray, std::vector<StoredRow>> reads;
        /// As it was when a walk's first read was held; the version tells of every row appended since.
        std::optional<int> rowCount;
    };
    std::vector<StoredRow> held(Store& store, const QString& table, const RowRequest& request, int* rowCount);
    /// Those of the table, emptied when it has changed.
    Answers& answersOf(Store& store, const QString& table);

    QHash<std::pair<Store*, QString>, Answers> tables_;
    /// While readAhead() runs the seeks: where the reads that they want go.
    std::vector<std::pair<Store*, TableRead>>* wanted_ = nullptr;
    /// What a wanted read that is counted points at until readAhead() gives it a place of its own.
    int counted_ = 0;
};

/// The reads of stored tables outside transactions, on this thread, are answered from `held` and kept in it
/// while this lives.
class HoldReads {
public:
    explicit HoldReads(HeldReads& held);
    ~HoldReads();
    HoldReads(const HoldReads&) = delete;
    HoldReads& operator=(const HoldReads&) = delete;

    /// The innermost one's, or null.
    static HeldReads* current();

private:
    HeldReads* outer_;
};

} // namespace tavelorn
