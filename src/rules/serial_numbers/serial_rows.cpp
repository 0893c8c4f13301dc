/*
 * Rebuilds the serial rows of a request from its FIFO rows and from the numbers that it names.
 * Numbered FIFO pieces are first gathered into taken rows; what is named beyond them becomes free
 * rows, as far as the request's quantity has room. The result goes to `storeChildRows`, which
 * cancels what no longer belongs. A change of a FIFO row does not rebuild at once but puts the
 * work off through `books.later`.
 */
#include "rules/serial_numbers/serial_rows.h"

#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "rules/cancelling.h"
#include "rules/fifo/fifo_rows.h"
#include "rules/serial_numbers/child_rows.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

const QString permitted = "P";

/// Otherwise windows read what is left of a number from its serial rows.
bool layersTellWhatIsLeft(Books& books) {
    return books.firm().comment().contains("SCROHB");
}

/// Corrective rows are on the other side, so they take away.
Decimal signedQuantity(const Record& row) {
    return row[skschb::skstr] ? row[skschb::mnoz] : -row[skschb::mnoz];
}

/// One row for each number, item and delivery.
std::vector<Record> takenRows(Books& books, const QString& request, const Record& blank) {
    std::map<QStringList, Record> taken;
    for (const FifoRow& piece : fifoRows(books, "cislopz", {request})) {
        if (piece[skrohb::scislo].isEmpty())
            continue;
        // A piece that is not invoiced goes under an empty item whatever its key field holds, so
        // it does not split off a row of its own.
        const QString item = isInvoiced(piece) ? piece[skrohb::cislouc] : QString();
        // The first piece fills the row and later ones add to it: pieces of 1 and 2 with the same
        // number, delivery and item give one row of 3. The map's order also keeps the rows in a
        // steady order between rebuilds.
        const auto [entry, isNew] =
            taken.try_emplace({piece[skrohb::scislo], piece[skrohb::cislozb], item}, blank);
        Record& row = entry->second;
        if (isNew) {
            row.copyFrom(piece).set({{skschb::cislouc, item}, {skschb::urrez, permitted}});
        } else {
            row.add(skschb::mnoz, piece[skrohb::mnoz]).add(skschb::zbyva, piece[skrohb::zbyva]);
        }
    }

    const bool keepsRest = !taken.empty() && !layersTellWhatIsLeft(books);
    std::vector<Record> rows;
    for (auto& [key, row] : taken)
        rows.push_back(keepsRest ? row : row.set(skschb::zbyva, 0));
    return rows;
}

/// How much of one number a request names, how much of that is permitted, and how much is taken.
struct Count {
    Decimal named;
    Decimal permitted;
    Decimal taken;
};

void addFreeRows(std::vector<Record>& rows, const Record& request, const std::vector<Record>& named,
                 Record blank) {
    // The hash has no fixed order, so this list remembers in which order the numbers were named;
    // earlier ones get the room first.
    QStringList numbers;
    QHash<QString, Count> counts;
    for (const Record& row : named) {
        if (isCancelled(row))
            continue;
        if (!counts.contains(row[skschb::scislo]))
            numbers << row[skschb::scislo];
        Count& count = counts[row[skschb::scislo]];
        count.named += signedQuantity(row);
        count.permitted += isPermitted(row) ? signedQuantity(row) : 0;
    }
    Decimal room = request[skpzhb::mnoz];
    for (const Record& row : rows) {
        // Counted from the request's own side: a row on that side uses up room and a corrective
        // one gives it back. For a request of 5 with 3 taken and 1 corrected, 2 are taken and room
        // for 3 is left.
        const Decimal quantity = request[skpzhb::skstr] ? signedQuantity(row) : -signedQuantity(row);
        counts[row[skschb::scislo]].taken += quantity;
        room -= quantity;
    }

    for (Field<QString> field : {skschb::cislopz, skschb::lokace, skschb::kod})
        blank.set(field, request[field]);
    blank.set(skschb::skstr, request[skpzhb::skstr]);
    const auto add = [&](const QString& number, Decimal quantity, const QString& level) {
        if (quantity <= 0)
            return;
        rows.push_back(
            blank.set({{skschb::scislo, number}, {skschb::mnoz, quantity}, {skschb::urrez, level}}));
        room -= quantity;
    };
    for (const QString& number : numbers) {
        // Without the sign, because the twin of a transfer is given the rows of the other side.
        const Count& count = counts[number];
        // With 4 named, 3 of them permitted, 2 taken and room for 5, 2 are free and 1 of these is
        // permitted, so two rows of 1 are added. When more is taken than named, `free` is
        // negative, the permitted part is held at 0, and `add` skips both.
        const Decimal free = std::min(count.named.abs() - count.taken, room);
        const Decimal freePermitted =
            std::max(std::min(count.permitted.abs() - count.taken, free), Decimal());
        add(number, freePermitted, permitted);
        add(number, free - freePermitted, {});
    }
}

} // namespace

void storeSerialRows(Books& books, const QString& request, const std::vector<Record>& named) {
    Cursor table = books.open(skschb::table, "cislopz");
    std::vector<Record> rows;
    // For a request that is no longer found the list stays empty, which makes `storeChildRows`
    // cancel all its live serial rows.
    if (const std::optional<Cursor> live = findRequest(books, request)) {
        rows = takenRows(books, request, table.newRecord());
        // Stored rows used as names include the taken ones; their quantity is subtracted again as
        // taken, so only the rest becomes free.
        addFreeRows(rows, live->record(), named.empty() ? storedSerialRows(books, request) : named,
                    table.newRecord());
    }
    storeChildRows(books, std::move(table), {request}, rows, skschb::scislo);
}

void followInSerialRows(Books& books, const RowChange& fifoRow) {
    const bool isNumbered = std::ranges::any_of(
        fifoRow.sides(), [](const RowChange::Side& side) { return !side.row[skrohb::scislo].isEmpty(); });
    if (!isNumbered)
        return;
    // An insert or a removal always shows. `alters` needs both rows, so it cannot stand for those
    // two cases.
    const bool shows =
        !fifoRow.old || !fifoRow.row ||
        fifoRow.alters({skrohb::cislouc, skrohb::cislozb, skrohb::scislo, skrohb::lokace, skrohb::mnoz}) ||
        (fifoRow.alters({skrohb::zbyva}) && !layersTellWhatIsLeft(books));
    if (shows) {
        const QString request = fifoRow.latest()[skrohb::cislopz];
        // The key is captured by value because the work runs after this function has returned and
        // its local is gone.
        books.later("serial rows " + request, [&books, request] { storeSerialRows(books, request); });
    }
}

std::vector<Record> storedSerialRows(Books& books, const QString& request) {
    std::vector<Record> rows = books.open(skschb::table, "cislopz").startingWith(request).records();
    std::erase_if(rows, isCancelled);
    return rows;
}

bool isPermitted(const Record& serialRow) {
    // A row from a table without this field cannot carry a level, so it counts as permitted.
    return !serialRow.has(skschb::urrez) || !serialRow[skschb::urrez].isEmpty();
}

} // namespace tavelorn
