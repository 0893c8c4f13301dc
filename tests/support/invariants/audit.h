#pragma once

#include "core/context/unit.h"

#include <map>

namespace tavelorn::invariants {

/// What the fields of rows should hold, by the row's key. Whatever was never added to is 0.
class Sums {
public:
    void add(const QString& key, Field<Decimal> field, Decimal amount) { sums_[key][field.name()] += amount; }
    Decimal of(const QString& key, Field<Decimal> field) const;
    /// The keys with a sum other than 0.
    QStringList keys() const;

private:
    std::map<QString, std::map<QString, Decimal>> sums_;
};

using Rows = std::vector<Record>;
using RowsByKey = std::map<QString, Record>;

/// The live rows of the books, and what is found wrong with them.
class Audit {
public:
    explicit Audit(const Unit& sets);

    /// The live rows of a table.
    Rows rowsOf(TableStem table) const;
    /// By these fields, joined by slashes.
    RowsByKey rowsOf(TableStem table, std::initializer_list<const char*> key) const;
    /// The module's row, for a document or for the key of one of its items.
    const Record& moduleOf(const QString& key) const { return modules_.at(key.left(2)); }

    void require(bool holds, const QString& invariant, const QString& key);
    void compare(const QString& what, const QString& key, Decimal stored, Decimal expected);
    /// Each row holds its sums in these fields, and no sum lacks its row.
    void compare(const QString& what, const RowsByKey& rows, const Sums& sums,
                 std::initializer_list<Field<Decimal>> fields);

    const Unit& sets;
    const RowsByKey headers, requests, items, deliveries;
    const Rows fifoRows, lines;
    QStringList faults;

private:
    const RowsByKey modules_;
};

/// These fields of the row, joined by slashes.
QString keyOf(const Record& row, std::initializer_list<const char*> fields);

/// The document of an item's key.
inline QString documentOf(const QString& key) {
    return key.left(DocumentNumber::width);
}

/// Requests, states, layers and serial numbers.
void auditStock(Audit& audit);
/// The sums on headers, units, partners and asset cards.
void auditTotals(Audit& audit);
/// The ledger lines of documents with items.
void auditLines(Audit& audit);

} // namespace tavelorn::invariants
