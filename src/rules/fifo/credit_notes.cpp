#include "rules/fifo/credit_notes.h"

#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "rules/fifo/fifo_rows.h"
#include "rules/fifo/portions.h"

namespace tavelorn {
namespace {

struct Goods {
    Decimal value;
    Decimal quantity;

    void add(const Record& row) {
        value += row[skrohb::skcena];
        quantity += row[skrohb::mnoz];
    }
};

/// What the credit notes of the item have taken back so far. Rows that moved no goods (invoiced, not
/// delivered) count on neither side: nothing of them left, so nothing of them can come back.
Goods returnedSoFar(Database& firm, const QString& set, const QString& corrected, const IsPriced& priced) {
    Goods returned;
    Cursor items = firm.open(skuchb::table.inSet(set), "oprcislo");
    Cursor rows = firm.open(skrohb::table.inSet(set), "cislouc");
    for (const Record& item : items.startingWith(corrected)) {
        for (const Record& row : rows.startingWith(item[skuchb::cislouc]))
            if (isDelivered(row) && priced(row, rows.recordNumber()))
                returned.add(row);
    }
    return returned;
}

} // namespace

Decimal VRATDOBRCENU(Database& firm, const QString& set, const QString& corrected, const QString& receipt,
                     Decimal quantity, const IsPriced& priced) {
    Goods issued;
    Cursor rows = firm.open(skrohb::table.inSet(set), "cislouc");
    for (const Record& row : rows.startingWith(corrected)) {
        if (!isDelivered(row))
            continue;
        if (!priced(row, rows.recordNumber()) && row[skrohb::odkazzb] != receipt)
            return 0;
        issued.add(row);
    }
    const Goods returned = returnedSoFar(firm, set, corrected, priced);
    if (quantity == issued.quantity - returned.quantity)
        return issued.value - returned.value;
    return share(issued.value, quantity, issued.quantity);
}

bool goodsLeftUnder(Database& firm, const QString& set, const QString& corrected) {
    Cursor rows = firm.open(skrohb::table.inSet(set), "cislouc");
    for (const Record& row : rows.startingWith(corrected)) {
        if (isDelivered(row))
            return true;
    }
    return false;
}

} // namespace tavelorn
