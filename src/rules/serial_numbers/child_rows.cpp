/*
 * Reads the rows that a working copy holds for the line being saved, and brings the stored child
 * rows of a key in line with a wanted list. The line is named by the write context's `docklic`, so
 * the readers give nothing when that is blank. Storing pairs rows by identity: pairs are
 * rewritten, unpaired wanted rows are inserted, and unpaired stored rows are cancelled.
 */
#include "rules/serial_numbers/child_rows.h"

#include "core/writes/row_writes.h"
#include "handles/skschb.h"
#include "rules/cancelling.h"

#include <deque>

namespace tavelorn {
namespace {

/// `stored` with the content of `wanted`, but with its own number and stamps.
Record rewritten(const Record& stored, const Record& wanted) {
    return Record(stored).copyFrom(wanted).set({{skschb::nrrec, stored[skschb::nrrec]},
                                                {skschb::zmena, false},
                                                {skschb::zadaval, stored[skschb::zadaval]},
                                                {skschb::datzada, stored[skschb::datzada]},
                                                {skschb::opravil, stored[skschb::opravil]},
                                                {skschb::datopra, stored[skschb::datopra]}});
}

} // namespace

std::vector<Record> workingRows(const Books& books, const Cursor* copy, Field<QString> key) {
    const QString line = trimmedRight(books.context().docklic);
    if (!copy || line.isEmpty() || !copy->has(key))
        return {};
    Cursor rows = copy->openAgain();
    std::vector<Record> found = rows.hasTag(key.name())
                                    ? rows.orderBy(key.name()).startingWith(line).records()
                                    : rows.all().records();
    // The index search goes by the beginning of the key and the other path reads the whole copy,
    // so both need this exact comparison.
    std::erase_if(found, [&](const Record& row) { return row[key] != line; });
    return found;
}

std::vector<Record> workingRowsOfItem(const Books& books, const Cursor* copy) {
    const std::vector<Record> rows = workingRows(books, copy, skschb::cislouc);
    return rows.empty() ? workingRows(books, copy, skschb::cislopz) : rows;
}

const Cursor* serialCopy(const Books& books) {
    return books.context()._neukladej_importovane_sn ? nullptr : books.context().xsc;
}

void storeChildRows(Books& books, Cursor table, const KeyPieces& key, const std::vector<Record>& wanted,
                    Field<QString> identity) {
    // One identity may occur several times, so its rows queue up and are used in stored order.
    // With A, A and B stored and A and C wanted, the first A is rewritten, C is inserted, and the
    // second A and B are cancelled.
    std::map<QString, std::deque<RecordNumber>> unused;
    for (const Record& row : table.between(key, key)) {
        if (!isCancelled(row))
            unused[row[identity]].push_back(table.recordNumber());
    }

    for (const Record& row : wanted) {
        std::deque<RecordNumber>& alike = unused[row[identity]];
        if (alike.empty()) {
            Record added = rewritten(table.newRecord(), row);
            stampCreated(added);
            table.insert(added, books.derived());
            continue;
        }
        table.goTo(alike.front());
        alike.pop_front();
        // Since `rewritten` keeps the row's own number and stamps, a difference here is one of
        // content, and an equal row is neither stamped nor written.
        if (Record changed = rewritten(table.record(), row); changed != table.record()) {
            stampChanged(changed);
            table.update(changed, books.derived());
        }
    }

    const auto cancel = [](Record& row) {
        markCancelled(row, {skschb::cislopz, skschb::cislouc, skschb::cislozb});
    };
    for (const auto& [name, numbers] : unused) {
        for (RecordNumber number : numbers) {
            table.goTo(number);
            table.modify(cancel, books.derived());
        }
    }
}

} // namespace tavelorn
