/*
 * Turns changes of requests, deliveries, parcel items, FIFO rows and serial rows into signed
 * differences on the sums that stock and delivery records keep. Each side of a change comes with
 * its sign, so the same code takes a row's share out or puts it in, and the differences gather in
 * the books' sums. Single changes and the recount of serial numbers go through the same two
 * helpers, so both count by one rule.
 */
#include "rules/sums/stock_sums.h"

#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "rules/sums/header_sums.h"
#include "rules/sums/pending_sums.h"

namespace tavelorn {
namespace {

Differences& stockState(Books& books, const Record& row) {
    const QString location = row[skstlo::lokace];
    const QString code = row[skstlo::kod];
    return books.sums().of({skstlo::table.inSet(books.set()),
                            "kod",
                            {location, code},
                            {{skstlo::lokace, location}, {skstlo::kod, code}}});
}

// The set is a parameter here because recountSerialNumbers moves states in stock sets other than
// the set of the books.
Differences& serialState(Books& books, const QString& set, const Record& row) {
    const QString location = row[skstsc::lokace];
    const QString code = row[skstsc::kod];
    const QString number = row[skstsc::scislo];
    return books.sums().of({skstsc::table.inSet(set),
                            "lcislo",
                            {location, code, number},
                            {{skstsc::lokace, location}, {skstsc::kod, code}, {skstsc::scislo, number}}});
}

void addInStock(Books& books, const QString& set, const Record& fifoRow, int sign) {
    // A layer without a serial number belongs to no serial state, and a spent one (zbyva 0) has
    // nothing to move.
    if (!fifoRow[skrohb::scislo].isEmpty() && !fifoRow[skrohb::zbyva].isZero())
        serialState(books, set, fifoRow).add(skstsc::stav, sign * fifoRow[skrohb::zbyva]);
}

// A row counts as expected while it has a serial number, no cislozb and no zruseno. With sign 1, a
// row of 5 adds 5 to objstav if skstr is set and takes 5 off if not; sign -1 reverses both.
void addExpected(Books& books, const QString& set, const Record& serialRow, int sign) {
    if (serialRow[skschb::scislo].isEmpty() || !serialRow[skschb::cislozb].isEmpty() ||
        serialRow[skschb::zruseno])
        return;
    serialState(books, set, serialRow)
        .add(skstsc::objstav, (serialRow[skschb::skstr] ? sign : -sign) * serialRow[skschb::mnoz]);
}

void recountAt(Books& books, const Unit& stock, const QString& location, const QString& code) {
    const QString& set = stock.sets().stock;
    // The recorded values go in with a minus before the layers and rows are counted, so the net
    // difference corrects the state rather than doubling it: a recorded 3 with layers of 2 and 2
    // gives -3 + 4 = 1.
    for (const Record& state : stock.open(skstsc::table, "lcislo").startingWith(location, code)) {
        serialState(books, set, state)
            .add(skstsc::stav, -state[skstsc::stav])
            .add(skstsc::objstav, -state[skstsc::objstav]);
    }
    for (const Record& layer : stock.open(skrohb::table, "fifo").startingWith(location, code, "T", "A"))
        addInStock(books, set, layer, 1);
    for (const Record& row : stock.open(skschb::table, "scislo").startingWith(location, code))
        addExpected(books, set, row, 1);
}

} // namespace

void sumRequest(Books& books, const RowChange& request) {
    sumRequestInHeader(books, request);
    for (const auto& [row, sign] : request.sides()) {
        if (row[skpzhb::typ] != "SK")
            continue;
        const bool isReceipt = row[skpzhb::skstr];
        stockState(books, row)
            .add(isReceipt ? skstlo::objprij : skstlo::objvyd, sign * row[skpzhb::mnobje])
            .add(isReceipt ? skstlo::rezprij : skstlo::rezvyd, sign * row[skpzhb::mnreze])
            .add(isReceipt ? skstlo::blkprij : skstlo::blkvyd, sign * row[skpzhb::mnblok])
            .add(isReceipt ? skstlo::povprij : skstlo::povvyd, sign * row[skpzhb::mnpovo]);
    }
}

void sumDelivery(Books& books, const RowChange& delivery) {
    for (const auto& [row, sign] : delivery.sides()) {
        // An issue of 5 adds 5 to vydej and takes 5 from stav, while a receipt adds to both prijem
        // and stav, so stav moves by receipts less issues.
        const Decimal quantity = sign * row[skzbhb::mnoz];
        if (row[skzbhb::skstr])
            stockState(books, row).add(skstlo::prijem, quantity).add(skstlo::stav, quantity);
        else
            stockState(books, row).add(skstlo::vydej, quantity).add(skstlo::stav, -quantity);
    }
}

void sumParcelItem(Books& books, const RowChange& item) {
    for (const auto& [row, sign] : item.sides()) {
        books.sums()
            .of({skzbhb::table.inSet(books.set()), "cislozb", {row[skbpol::cislozb]}})
            .add(skzbhb::mnbal, sign * row[skbpol::mnoz]);
    }
}

void sumFifoRow(Books& books, const RowChange& row) {
    for (const auto& [fifoRow, sign] : row.sides())
        addInStock(books, books.set(), fifoRow, sign);
}

void sumSerialRow(Books& books, const RowChange& row) {
    for (const auto& [serialRow, sign] : row.sides())
        addExpected(books, books.set(), serialRow, sign);
}

void recountSerialNumbers(Books& books, const RowChange& card) {
    if (!card.alters({skcisl::serno}))
        return;
    for (const Record& row : books.firm().open(syjedn::table.inSet("00"), "jednno").startingWith("SK")) {
        const Unit stock(books.firm(), "SK", row[syjedn::jednno]);
        // Several stock units can share one item list, so the card's change reaches each SK unit
        // that has the books' set as its item set and keeps serial states.
        if (stock.sets().items != books.set() || !stock.has(skstsc::table))
            continue;
        for (const Record& location : stock.open(skjelo::table).all())
            recountAt(books, stock, location[skjelo::lokace], card.latest()[skcisl::kod]);
    }
}

} // namespace tavelorn
