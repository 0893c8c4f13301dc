#pragma once

#include "rules/books.h"

namespace tavelorn {

/// What one ledger line of a document stands for. Members that do not tell its lines apart are blank.
struct LineGroup {
    DocumentNumber document;
    char cause = ' ';
    QString account;
    bool debit = false;
    DocumentNumber openItem;
    QString vatCode;
    QString centre;  ///< of item lines; the others take the header's
    QString project; ///< likewise
    Date date;       ///< of production lines; the others take the header's

    /// The group that a stored line stands for.
    static LineGroup of(const Record& line);

    bool isStock() const { return cause == 'C' || cause == 'K'; }
    bool followsItems() const { return cause != 'A' && !isStock() && vatCode.isEmpty(); }

    bool operator==(const LineGroup&) const = default;
    bool operator<(const LineGroup& other) const;
};

struct LineAmounts {
    Decimal home;
    Decimal foreign; ///< in the document's currency
    Decimal vatBase;

    void add(const LineAmounts& other, int sign = 1);
    bool isZero() const { return home.isZero() && foreign.isZero() && vatBase.isZero(); }
};

/// What one row gives to one line.
struct Posting {
    LineGroup group;
    LineAmounts amounts;
};
using Postings = std::vector<Posting>;

/// Revenue or cost, and VAT.
Postings postingsOfItem(Books& books, const Record& item);
Postings postingsOfTravelItem(Books& books, const Record& item);
/// The stock lines of its delivery note and of its invoice, whose item has `documentAccount`.
Postings postingsOfFifoRow(Books& books, const Record& row, const QString& documentAccount);

} // namespace tavelorn
