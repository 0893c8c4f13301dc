/*
 * Stores the serial numbers and components of a request, an invoice item or a delivery when that
 * line is written. Rows come from the working copies in the write context and get the line's key
 * before they are stored. In service mode a new line has its numbers stored as given; otherwise
 * only requests store numbers here, by a rebuild of their serial rows. Components are replaced as
 * a set, and an empty set leaves the stored ones alone while the line exists.
 */
#include "rules/serial_numbers/line_details.h"

#include "handles/skkomp.h"
#include "handles/skschb.h"
#include "rules/cancelling.h"
#include "rules/module_kinds.h"
#include "rules/serial_numbers/child_rows.h"
#include "rules/serial_numbers/serial_rows.h"

namespace tavelorn {
namespace {

/// With an empty `item` they are the request's own. A line that is gone loses all.
void storeComponents(Books& books, const RowChange& line, const QString& item,
                     std::vector<Record> components) {
    // The test for emptiness must come before cancelled rows are dropped. A copy with only
    // cancelled rows does speak about the line, and so cancels the stored components, while a copy
    // without rows changes nothing.
    if (!line.row)
        components.clear();
    else if (components.empty())
        return;
    const QString request = line.latest()[skkomp::cislopz];
    std::erase_if(components, isCancelled);
    for (Record& component : components)
        component.set({{skkomp::cislopz, request}, {skkomp::cislouc, item}});

    // The empty second key part confines the request's set to rows without an item, so that
    // components of its invoice items are not taken for leftovers and cancelled.
    if (item.isEmpty())
        storeChildRows(books, books.open(skkomp::table, "pzuc"), {request, ""}, components, skkomp::kod);
    else
        storeChildRows(books, books.open(skkomp::table, "cislouc"), {item}, components, skkomp::kod);
}

/// Puts a new line's `key` on the request's row of each number, or adds the row as the copy has it.
void storeNumbersAsGiven(Books& books, const Record& line, Field<QString> key,
                         const std::vector<Record>& given) {
    Cursor rows = books.open(skschb::table, "cislopz");
    for (const Record& number : given) {
        if (isCancelled(number))
            continue;
        rows.setRange({line[skschb::cislopz], number[skschb::scislo]});
        // A row that has just received a key no longer passes, so a number given twice with the
        // same quantity takes two rows. When `key` is CISLOPZ, the rows in range already have it
        // filled, and the number is inserted.
        const auto isUntaken = [&](const Record& row) {
            return !isCancelled(row) && row[key].isEmpty() && row[skschb::mnoz] == number[skschb::mnoz];
        };
        if (rows.locate(isUntaken)) {
            rows.update({{key, line[key]}}, books.derived());
            continue;
        }
        Record row = rows.newRecord().copyFrom(number);
        if (row[skschb::cislozb] == row[skschb::cislopz])
            row.set(skschb::cislozb, {}); // it only repeats the line's own key
        rows.insert(row.set({{skschb::cislopz, line[skschb::cislopz]},
                             {key, line[key]},
                             {skschb::lokace, line[skschb::lokace]},
                             {skschb::skstr, line[skschb::skstr]},
                             {skschb::zmena, false}}),
                    books.derived());
    }
}

bool isNewInService(const Books& books, const RowChange& line) {
    return books.context().servisni_stav && !line.old;
}

} // namespace

void storeRequestDetails(Books& books, const RowChange& request) {
    const Record& latest = request.latest();
    const QString key = latest[skschb::cislopz];

    const std::vector<Record> named = workingRows(books, serialCopy(books), skschb::cislopz);
    // Serial rows repeat these fields of the request or depend on its quantity, so they must be
    // rebuilt even when the copy names nothing. `storeSerialRows` then falls back on the stored
    // numbers.
    const bool movesRows = !books.context().servisni_stav &&
                           request.alters({skschb::lokace, skschb::kod, skschb::skstr, skschb::mnoz});
    if (isNewInService(books, request))
        storeNumbersAsGiven(books, latest, skschb::cislopz, named);
    else if (!named.empty() || !request.row || movesRows)
        storeSerialRows(books, key, named);

    std::vector<Record> components = workingRows(books, books.context().xkomp, skkomp::cislopz);
    // A component whose item key merely repeats the request key is the request's own, and
    // `storeComponents` blanks that key. If only components of invoices were found, the list
    // becomes empty and the stored ones stay.
    std::erase_if(components, [](const Record& row) {
        return !row[skkomp::cislouc].isEmpty() &&
               row[skkomp::cislouc] != row[skkomp::cislopz]; // an invoice's
    });
    storeComponents(books, request, {}, components);
}

void storeItemDetails(Books& books, const RowChange& item) {
    const QString key = item.latest()[skschb::cislouc];
    if (isProduction(books.moduleOf(key)))
        return; // a voucher is saved with the copies of its request
    // Without an old row there must be a new one, so `item.row` can be dereferenced here.
    if (isNewInService(books, item))
        storeNumbersAsGiven(books, *item.row, skschb::cislouc, workingRowsOfItem(books, serialCopy(books)));
    storeComponents(books, item, key, workingRowsOfItem(books, books.context().xkomp));
}

void storeDeliveryDetails(Books& books, const RowChange& delivery) {
    if (isNewInService(books, delivery)) {
        storeNumbersAsGiven(books, *delivery.row, skschb::cislozb,
                            workingRows(books, serialCopy(books), skschb::cislozb));
    }
}

} // namespace tavelorn
