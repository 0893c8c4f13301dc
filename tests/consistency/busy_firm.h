#pragma once

#include "core/writes/write_context.h"
#include "support/books_test.h"

namespace tavelorn {

/// A firm that has done every kind of business, and the means to damage its books. Like every BooksTest it
/// must end with all consistency tests silent.
class BusyFirm : public BooksTest {
public:
    BusyFirm();

    /// On the first row with this key.
    Cursor row(TableStem table, const QString& tag, const KeyPieces& key) const;
    Cursor header(const DocumentNumber& document) const;
    Cursor line(const DocumentNumber& document, const QString& cause, const QString& account) const;
    /// The first FIFO row of a delivery note.
    Cursor fifoRow(const DocumentNumber& note) const;

    void plant(Cursor row, const Changes& changes) const { row.update(changes, damage); }
    /// A second ledger line like this one.
    void plantCopy(Cursor line, const Changes& changes) const;

    Findings check(ConsistencyTest test, const TestOptions& options = {}) const;
    Findings repair(ConsistencyTest test) const { return check(test, {.repair = true}); }

    /// Every live row of the books, without what only tells who wrote it and when.
    QStringList snapshot() const;
    /// The rows that were lost since then, each after "-", and those that came, after "+".
    QStringList changesSince(const QStringList& earlier) const;

    /// Replica mode: nothing follows from the damage.
    WriteContext damage;

    DocumentNumber purchase, receipt, order, issue, sale, payment, euroSale, till, numberedReceipt,
        production;
};

} // namespace tavelorn
