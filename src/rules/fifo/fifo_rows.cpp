#include "rules/fifo/fifo_rows.h"

#include "rules/serial_numbers/serial_rows.h"

namespace tavelorn {
namespace {

const QString dashes(10, u'-');

FifoRow rowAt(const Cursor& rows) {
    return {rows.record(), rows.recordNumber()};
}

Cursor cursorOn(Books& books, const FifoRow& row) {
    Cursor rows = books.open(skrohb::table);
    rows.goTo(row.number);
    return rows;
}

Decimal available(const FifoRow& row, Taking taking) {
    return row[taking == Taking::OpenOnly ? skrohb::zbyva : skrohb::mnoz];
}

} // namespace

QString correctionMark(const QString& correctingRow) {
    return dashes + correctingRow;
}

bool isCorrection(const Record& row) {
    return row[skrohb::cislouc].startsWith(u'-');
}

bool isInvoiced(const Record& row) {
    return !row[skrohb::cislouc].isEmpty() && !isCorrection(row);
}

bool isDelivered(const Record& row) {
    return !row[skrohb::cislozb].isEmpty();
}

FifoRows fifoRows(Books& books, const QString& tag, const KeyPieces& key) {
    Cursor rows = books.open(skrohb::table, tag);
    FifoRows found;
    for (const Record& row : rows.between(key, key))
        found.push_back({row, rows.recordNumber()});
    return found;
}

Decimal sumOf(const FifoRows& rows, Field<Decimal> field) {
    Decimal total;
    for (const FifoRow& row : rows)
        total += row[field];
    return total;
}

Portions portionsOf(const FifoRows& rows) {
    Portions portions;
    for (const FifoRow& row : rows)
        portions.push_back({row[skrohb::scislo], row[skrohb::mnoz]});
    return portions;
}

Record newFifoRow(Books& books, const Record& line) {
    Record row = books.open(skrohb::table).newRecord();
    for (Field<QString> field : {skrohb::cislopz, skrohb::lokace, skrohb::kod})
        row.set(field, line[field]);
    return row.set(skrohb::skstr, line[skrohb::skstr]);
}

FifoRow insertFifoRow(Books& books, const Record& row) {
    Cursor rows = books.open(skrohb::table);
    rows.insert(row, books.derived());
    followInSerialRows(books, {nullptr, &row});
    return rowAt(rows);
}

void changeFifoRow(Books& books, FifoRow& row, const Changes& changes) {
    const Record changed = Record(row).set(changes);
    if (changed == row)
        return;
    Cursor rows = cursorOn(books, row);
    rows.update(changes, books.derived());
    followInSerialRows(books, {&row, &changed});
    row = rowAt(rows);
}

void removeFifoRow(Books& books, FifoRow row) {
    // A deleted row keeps its keys, and must not lie in the way among the open layers.
    changeFifoRow(books, row, {{skrohb::zbyva, 0}, {skrohb::zbcena, 0}});
    cursorOn(books, row).remove(books.derived());
    followInSerialRows(books, {&row, nullptr});
}

FifoRow splitOff(Books& books, FifoRow& row, Decimal quantity, Taking taking) {
    FifoRow piece = row;
    if (quantity == row[skrohb::mnoz]) {
        row.set({{skrohb::mnoz, 0}, {skrohb::zbyva, 0}});
        return piece;
    }

    const Decimal open = row[skrohb::zbyva];
    const Decimal drawn = row[skrohb::mnoz] - open;
    const Decimal openPart =
        taking == Taking::DrawnFirst ? quantity - std::min(quantity, drawn) : std::min(quantity, open);
    const Decimal openValue = share(row[skrohb::zbcena], openPart, open);
    const Decimal value =
        openValue + share(row[skrohb::skcena] - row[skrohb::zbcena], quantity - openPart, drawn);
    changeFifoRow(books, piece,
                  {{skrohb::mnoz, quantity},
                   {skrohb::skcena, value},
                   {skrohb::uccena, share(row[skrohb::uccena], quantity, row[skrohb::mnoz])},
                   {skrohb::zbyva, openPart},
                   {skrohb::zbcena, openValue}});

    for (Field<Decimal> field : {skrohb::mnoz, skrohb::skcena, skrohb::uccena, skrohb::zbyva, skrohb::zbcena})
        row.add(field, -piece[field]);
    row = insertFifoRow(books, row.set(skrohb::cisloro, {}));
    return piece;
}

std::vector<Piece> takePieces(Books& books, FifoRows candidates, Portions& wanted, Taking taking) {
    std::vector<Piece> pieces;
    const auto take = [&](Portion& portion, FifoRow& row) {
        const Decimal quantity = std::min(portion.quantity, available(row, taking));
        if (quantity <= 0)
            return;
        const QString number = portion.serialNumber.isEmpty() ? row[skrohb::scislo] : portion.serialNumber;
        pieces.push_back({splitOff(books, row, quantity, taking), number});
        portion.quantity -= quantity;
    };

    QHash<QString, std::vector<FifoRow*>> byNumber;
    for (FifoRow& row : candidates)
        byNumber[row[skrohb::scislo]].push_back(&row);
    for (Portion& portion : wanted) {
        for (FifoRow* row : byNumber.value(portion.serialNumber))
            take(portion, *row);
    }

    auto next = candidates.begin();
    for (Portion& portion : wanted) {
        while (portion.quantity > 0 && next != candidates.end()) {
            take(portion, *next);
            if (available(*next, taking) <= 0)
                ++next;
        }
    }
    std::erase_if(wanted, [](const Portion& portion) { return portion.quantity <= 0; });
    return pieces;
}

} // namespace tavelorn
