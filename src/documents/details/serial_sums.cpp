/*
 * Adds up and searches the rows of a document's serial-number copy and sets them against the
 * serial stock table. Copy reads go through eachRow, which walks a clone, so the caller's filter
 * decides what counts. serialLineKey gives the column that ties a row to its line; where location,
 * code and number are compared instead, rows of the document's other lines count as well. Nothing
 * is kept between calls.
 */
#include "documents/details/serial_sums.h"

#include "handles/skschb.h"
#include "handles/skstsc.h"

namespace tavelorn {
namespace {

/// Visits the rows that the copy shows, with their record numbers.
template <class Visit>
void eachRow(const Cursor& copy, Visit visit) {
    Cursor rows = copy.clone();
    for (bool more = rows.top(); more; more = rows.next()) {
        if (!rows.isDeleted())
            visit(rows.record(), rows.recordNumber());
    }
}

bool holds(const Record& row, const QString& lokace, const QString& kod) {
    return row[skschb::lokace] == lokace && row[skschb::kod] == kod;
}

} // namespace

Field<QString> serialLineKey(const QString& typcisla) {
    if (typcisla == u"UCHB")
        return skschb::cislouc;
    if (typcisla == u"ZBHB")
        return skschb::cislozb;
    // A kind other than these two counts as a request item; an unknown one is not refused.
    return skschb::cislopz;
}

bool numberEntered(const Cursor& copy, const QString& lokace, const QString& kod, const QString& scislo,
                   bool newRow, std::optional<RecordNumber> current) {
    bool found = false;
    eachRow(copy, [&](const Record& row, RecordNumber number) {
        // With no `current` the comparison is unequal for each row, so an edited row without its
        // record number is treated like a new one.
        if (holds(row, lokace, kod) && row[skschb::scislo] == scislo && (newRow || number != current))
            found = true;
    });
    return found;
}

Decimal lineSerialQuantity(const Cursor& copy, const QString& typcisla, const QString& key,
                           bool permittedOnly) {
    const Field<QString> field = serialLineKey(typcisla);
    Decimal sum;
    eachRow(copy, [&](const Record& row, RecordNumber) {
        if (row[field] != key)
            return;
        if (permittedOnly && (row[skschb::urrez].isEmpty() || !row[skschb::cislozb].isEmpty()))
            return;
        sum += row[skschb::mnoz];
    });
    return sum;
}

Decimal otherRowsQuantity(const Cursor& copy, const QString& typcisla, const QString& key,
                          const QString& lokace, const QString& kod, const QString& scislo,
                          std::optional<RecordNumber> current) {
    const Field<QString> field = serialLineKey(typcisla);
    Decimal sum;
    eachRow(copy, [&](const Record& row, RecordNumber number) {
        if (!holds(row, lokace, kod))
            return;
        // The edited row is left out only while it still has this line and number. If it has
        // number A with 2 pieces and B is asked for, its 2 pieces stay in the sum.
        const bool isCurrent = number == current && row[field] == key && row[skschb::scislo] == scislo;
        if (!isCurrent)
            sum += row[skschb::mnoz];
    });
    return sum;
}

Decimal freeSerialStock(const Unit& unit, const Cursor& copy, const QString& typcisla, const QString& lokace,
                        const QString& kod) {
    Decimal sum;
    for (const Record& s : unit.open(skstsc::table, "LCISLO").startingWith(lokace, kod)) {
        if (s[skstsc::stav] + s[skstsc::objstav] <= 0 || (typcisla == u"ZBHB" && s[skstsc::stav] <= 0))
            continue;
        Decimal inCopy;
        eachRow(copy, [&](const Record& row, RecordNumber) {
            if (holds(row, lokace, kod) && row[skschb::scislo] == s[skstsc::scislo])
                inCopy += row[skschb::mnoz];
        });
        // Each number is clipped on its own: 5 in stock with 3 in the copy adds 2, while 3 with 4
        // in the copy adds 0 and does not eat into another number's surplus.
        if (s[skstsc::stav] - inCopy > 0)
            sum += s[skstsc::stav] - inCopy;
    }
    return sum;
}

Decimal serialStockOf(const Unit& unit, const QString& lokace, const QString& kod, const QString& scislo) {
    Decimal sum;
    for (const Record& s : unit.open(skstsc::table, "LCISLO").startingWith(lokace, kod)) {
        // Without a number the whole location and code are summed; a negative stock is passed
        // over, not offset.
        if ((scislo.isEmpty() || s[skstsc::scislo] == scislo) && s[skstsc::stav] > 0)
            sum += s[skstsc::stav];
    }
    return sum;
}

std::optional<Record> copyRow(const Cursor& copy, const QString& lokace, const QString& kod,
                              const QString& scislo) {
    std::optional<Record> found;
    eachRow(copy, [&](const Record& row, RecordNumber) {
        if (!found && holds(row, lokace, kod) && row[skschb::scislo] == scislo)
            found = row;
    });
    return found;
}

} // namespace tavelorn
