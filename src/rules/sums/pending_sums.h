#pragma once

#include "rules/books.h"

#include <QHash>

namespace tavelorn {

/// What is to be added to the fields of one row.
class Differences {
public:
    Differences& add(Field<Decimal> field, Decimal amount);
    /// In place of what was added to the field so far.
    Differences& replace(Field<Decimal> field, Decimal amount);
    bool isZero() const;
    /// Fields that the row lacks are passed over.
    void addTo(Record& row) const;

private:
    std::vector<std::pair<Field<Decimal>, Decimal>> amounts_;
};

/// A row that keeps sums of other rows.
struct SumRow {
    QString table;
    QString tag;
    QStringList key;
    /// The row to append when there is none. Without it the differences of a missing row are dropped.
    Changes whenMissing;
};

/// The differences that one write has caused so far, by row.
class PendingSums {
public:
    explicit PendingSums(Books& books) : books_(books) {}

    Differences& of(SumRow row);
    Differences& ofHeader(const DocumentNumber& document);

    bool isEmpty() const { return rows_.empty(); }
    void write();

private:
    Books& books_;
    std::map<QString, std::pair<SumRow, Differences>> rows_;
    /// Rows of rows_ by the document whose header they are: a set of lines names one header many times.
    QHash<QString, Differences*> headers_;
};

} // namespace tavelorn
