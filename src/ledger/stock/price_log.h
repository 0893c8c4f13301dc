#pragma once

#include "platform/tables/database.h"

namespace tavelorn {

/// The two logs of the stock re-posting in the firm's folder: DOUCT00, which only grows by a row for each
/// changed FIFO value, and the text DOUCT.TXT of the last run. The rows go into the transaction of the FIFO
/// row they are about; its lines wait for that to be committed, so that a row rolled back is logged nowhere.
class PriceLog {
public:
    /// Creates DOUCT00 when the firm lacks it, and begins the text with the time of the start.
    PriceLog(Database& firm, bool append);

    static QString textPath(const Database& firm);

    /// The row's SKCENA was `old` and is `value` now.
    void stockValue(const Record& fifoRow, Decimal old, Decimal value);
    /// The posted value UCCENA of an invoice issue row.
    void postedValue(const Record& fifoRow, Decimal old, Decimal value);
    /// The prices of an item of SKUCHB.
    void itemPrice(const Record& item, Decimal price);

    /// A step of the run that failed and was passed over. It stays in the text whatever becomes of the
    /// transaction around it, in its place among the lines.
    void failure(const QString& what, const QString& reason);

    /// What was logged since the last commit goes to the text; after a rollback only the failures do.
    void committed();
    void rolledBack();
    /// A place among the lines that wait for the commit, for a row that is rolled back alone while the rows
    /// before it in the same transaction stay.
    qsizetype mark() const { return qsizetype(waiting_.size()); }
    /// Forgets the lines logged since `mark`.
    void rollBackTo(qsizetype mark);

private:
    struct Line {
        QString text;
        bool isFailure = false;
    };

    void addRow(const Record& fifoRow, Decimal old, Decimal value);
    void addLine(const QString& line);
    void write(bool onlyFailures);

    Database& firm_;
    QString textPath_;
    std::vector<Line> waiting_;
};

} // namespace tavelorn
