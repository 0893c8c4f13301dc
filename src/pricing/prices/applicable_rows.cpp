/*
 * Picks the row that applies to a date, a threshold or a partner's commodity, for the price and
 * discount lookups. openDated hands out cursors that run newest first, and rowInForce depends on
 * that order: it takes the first row it meets as the latest one.
 */
#include "pricing/prices/applicable_rows.h"

#include "handles/obprtn.h"
#include "handles/skcsci.h"
#include "handles/skkosl.h"

namespace tavelorn {

Cursor openDated(const Unit& unit, TableStem table, const QString& tag) {
    Cursor rows = unit.open(table, tag, Direction::Descending);
    rows.setTest([](const Record& row) { return !row[skcsci::zruseno]; });
    return rows;
}

std::optional<Record> rowInForce(Cursor& dated, const KeyPieces& key, Date date) {
    if (!dated.seekKey(key))
        return std::nullopt;
    if (dated[skcsci::platiod] <= date)
        return dated.record();

    // The newest row lies ahead. With rows from 1 March and 1 June and a date of 15 April, the
    // search moves on to March; for 1 February it runs off the range, and June is returned.
    KeyPieces atDate = key;
    atDate.push_back(date);
    // Working on a clone keeps `dated` on the newest row for the case that nothing has begun, and
    // leaves it without a range for the caller's next key.
    Cursor earlier = dated.clone();
    earlier.setRange(key).seekNearestKey(atDate);
    return (earlier.atEnd() ? dated : earlier).record();
}

std::optional<Record> rowAtThreshold(Cursor rows, const QString& category, Field<Decimal> threshold,
                                     Decimal value) {
    std::optional<Record> reached, highest;
    for (const Record& row : rows.startingWith(category)) {
        highest = row;
        if (row[threshold] <= value)
            reached = row;
    }
    return reached ? reached : highest;
}

Decimal valueAtLevel(const Record& row, const QString& stem, const QString& level) {
    const QString column = stem + (level.isEmpty() || level == u"0" ? "1" : level);
    return row.has(column) ? row.value(column).as<Decimal>() : 0;
}

std::optional<Record> commodityTerms(const Unit& unit, const QString& partner, const QStringList& commodities,
                                     Date date) {
    if (partner.isEmpty() || !unit.has(skkosl::table))
        return std::nullopt;
    Cursor partners = unit.open(obprtn::table, "partner");
    partners.seek(unit.partnerUnit(), partner);
    const QString group = partners[obprtn::komosl];
    if (group.isEmpty())
        return std::nullopt;

    Cursor rows = openDated(unit, skkosl::table, "komosl");
    for (const QString& commodity : commodities) {
        // A commodity is tried for the partner and then the group before the next commodity gets
        // its turn.
        for (const QString& holder : {partner, group}) {
            if (std::optional<Record> row = rowInForce(rows, {holder, commodity}, date))
                return row;
        }
    }
    return std::nullopt;
}

} // namespace tavelorn
