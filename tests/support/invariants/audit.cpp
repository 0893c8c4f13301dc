/*
 * Reads the tables of a unit into memory and lists where they contradict each other.
 * brokenInvariants builds one Audit, hands it to three checks in turn and returns its faults, to
 * which require and compare add. Stored rows and Sums meet through keys of the form that keyOf
 * builds.
 */
#include "support/invariants/audit.h"

#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "support/invariants.h"

namespace tavelorn {
namespace invariants {

Decimal Sums::of(const QString& key, Field<Decimal> field) const {
    // A key or field that was never summed counts as zero, so a stored zero agrees with it.
    const auto row = sums_.find(key);
    return row == sums_.end() || !row->second.contains(field.name()) ? Decimal()
                                                                     : row->second.at(field.name());
}

QStringList Sums::keys() const {
    QStringList keys;
    for (const auto& [key, fields] : sums_) {
        // Keys whose sums are all zero are left out: entries of 5 and -5 cancel out and call for
        // no row.
        if (std::ranges::any_of(fields, [](const auto& sum) { return !sum.second.isZero(); }))
            keys << key;
    }
    return keys;
}

QString keyOf(const Record& row, std::initializer_list<const char*> fields) {
    QStringList pieces;
    // Blanks at the end are cut, so "AB  " and "7" give "AB/7" however wide the field is.
    for (const char* field : fields)
        pieces << trimmedRight(row.value(QString(field)).toDisplay());
    return pieces.join(u'/');
}

// rowsOf reads sets, so the class must declare sets before the members filled here.
Audit::Audit(const Unit& sets)
    : sets(sets), headers(rowsOf(sypohb::table, {"DOKLAD"})), requests(rowsOf(skpzhb::table, {"CISLOPZ"})),
      items(rowsOf(skuchb::table, {"CISLOUC"})), deliveries(rowsOf(skzbhb::table, {"CISLOZB"})),
      fifoRows(rowsOf(skrohb::table)), lines(rowsOf(uckohb::table)),
      modules_(rowsOf(symods::table, {"KOD"})) {}

Rows Audit::rowsOf(TableStem table) const {
    Rows rows = sets.open(table).all().records();
    std::erase_if(rows, [](const Record& row) {
        // Where a table has this flag, it alone decides. Otherwise a row goes when lowering leaves
        // its document unchanged: "ab12" is dropped and "AB12" stays.
        if (row.has(skuchb::zruseno))
            return row[skuchb::zruseno];
        return row.has(sypohb::doklad) && row[sypohb::doklad] == row[sypohb::doklad].lowered();
    });
    return rows;
}

RowsByKey Audit::rowsOf(TableStem table, std::initializer_list<const char*> key) const {
    RowsByKey byKey;
    for (const Record& row : rowsOf(table)) {
        // A repeated key throws instead of adding a fault, as the comparisons rely on one row for
        // each key.
        if (!byKey.emplace(keyOf(row, key), row).second)
            throw Error(table.text() + " has the key " + keyOf(row, key) + " twice");
    }
    return byKey;
}

void Audit::require(bool holds, const QString& invariant, const QString& key) {
    if (!holds)
        faults << key + ": it is not true that " + invariant;
}

void Audit::compare(const QString& what, const QString& key, Decimal stored, Decimal expected) {
    if (stored != expected)
        faults << key + ": " + what + " is " + stored.toString() + ", not " + expected.toString();
}

void Audit::compare(const QString& what, const RowsByKey& rows, const Sums& sums,
                    std::initializer_list<Field<Decimal>> fields) {
    // Goes both ways: each row must agree with its sums, and each key with a sum other than zero
    // must have a row.
    for (const auto& [key, row] : rows) {
        for (Field<Decimal> field : fields)
            compare(what + "'s " + field.name(), key, row[field], sums.of(key, field));
    }
    for (const QString& key : sums.keys())
        require(rows.contains(key), "this " + what + " exists", key);
}

} // namespace invariants

QStringList brokenInvariants(const Unit& sets) {
    invariants::Audit audit(sets);
    auditStock(audit);
    auditTotals(audit);
    auditLines(audit);
    return audit.faults;
}

} // namespace tavelorn
