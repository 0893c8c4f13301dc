/*
 * Multiplies the rows of a single trip until a firm has about as many item rows as asked for.
 * writeTrips notes where each table ends, makes the trip, reads what was added behind those ends,
 * and appends copies that LaterTrips has renumbered. The order matters: the ends are taken before
 * the trip, the first free FIFO key after it, and the units' counters are moved once all copies
 * are written.
 */
#include "history.h"

#include "documents/framework/document_save.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/tables/database.h"

#include <map>

namespace tavelorn::bench {
namespace {

constexpr int rowsInATransaction = 50'000;

const std::vector<TableStem>& copiedTables() {
    static const std::vector<TableStem> stems{sypohb::table, skpzhb::table, skzbhb::table,
                                              skuchb::table, skrohb::table, uckohb::table};
    return stems;
}

bool same(TableStem one, TableStem other) {
    return one.text() == other.text();
}

// Only these tables count towards the number of item rows; headers, FIFO rows and ledger rows are
// copied along with them.
bool isItems(TableStem stem) {
    return same(stem, skpzhb::table) || same(stem, skzbhb::table) || same(stem, skuchb::table);
}

/// What a table holds, and where it ended before the trip.
struct CopiedTable {
    QString name;
    TableStem stem;
    // A row count that also serves as the number of the last row, so it relies on record numbers
    // that run on without gaps.
    RecordNumber end = 0;
    std::vector<Record> trip;
};

/// The rows of one trip, as a later trip would have written them.
class LaterTrips {
public:
    LaterTrips(const OrderTrip& trip, int firstFifoKey)
        : documents_{trip.order, trip.note, trip.invoice}, nextFifoKey_(firstFifoKey) {}

    // The row comes by value, so the trip's own record stays as the pattern for the next copy. The
    // parameter trips is the distance from the real trip: with 3, a document with serial 12
    // becomes 15.
    Record later(Record row, const CopiedTable& table, int trips, RecordNumber number) {
        static const QStringList references{"DOKLAD",  "ODOKLAD", "SALDO",    "CISLOPZ", "CISLOUC",
                                            "CISLOZB", "ODKAZZB", "OPRCISLO", "CISLODO", "CISLOPR"};
        for (const QString& field : references) {
            if (!row.has(field))
                continue;
            // A key may go on after the document number. Just the leading number is moved and the
            // rest is kept, so references between the rows of one copy still meet. Keys of
            // documents outside the trip stay as they are.
            const QString key = row.value(field).text();
            const DocumentNumber own(key.left(DocumentNumber::width));
            if (std::ranges::find(documents_, own) != documents_.end())
                row.setValue(field, DocumentNumber(own.module(), own.unit(), own.serial() + trips).text() +
                                        key.mid(DocumentNumber::width));
        }
        if (same(table.stem, sypohb::table))
            row.set(sypohb::cislodokl, row[sypohb::cislodokl] + trips);
        // FIFO keys come from a running counter and not from the distance, since a trip may write
        // several such rows.
        if (same(table.stem, skrohb::table))
            row.set(skrohb::cisloro, "01" + zeroPadded(nextFifoKey_++, 8));
        if (same(table.stem, uckohb::table))
            row.set(uckohb::ident, "01" + zeroPadded(number, 10));
        return row;
    }
    // With no FIFO row copied, this is the key before the first, so storing it leaves the unit's
    // counter unchanged.
    int lastFifoKey() const { return nextFifoKey_ - 1; }

private:
    std::vector<DocumentNumber> documents_;
    int nextFifoKey_;
};

std::vector<CopiedTable> tablesOf(OrderRoad& road, Store& store) {
    // Keyed by table name, so a table that several units share is listed, and copied, once.
    std::map<QString, TableStem> names;
    for (const QString module : {"OP", "DL", "FV"}) {
        const Unit unit = road.books().unit(module);
        for (const TableStem stem : copiedTables())
            names.emplace(unit.tableName(stem), stem);
    }
    std::vector<CopiedTable> tables;
    for (const auto& [name, stem] : names)
        tables.push_back({name, stem, store.rowCount(name)});
    return tables;
}

void readTrip(Store& store, CopiedTable& table) {
    const int count = store.rowCount(table.name) - table.end;
    for (StoredRow& row : store.read(table.name, {.after = RowPosition{{}, table.end}, .limit = count}))
        table.trip.push_back(std::move(row.record));
}

} // namespace

int writeTrips(OrderRoad& road, int itemRows) {
    Bookkeeper& books = road.books();
    Database& firm = books.unit("FV").firm();
    Store& store = firm.store();
    std::vector<CopiedTable> tables = tablesOf(road, store);
    const OrderTrip trip = road.travel();

    int rowsOfATrip = 0;
    for (CopiedTable& table : tables) {
        readTrip(store, table);
        if (isItems(table.stem))
            rowsOfATrip += int(table.trip.size());
    }
    // The real trip is one of these, so the copies are numbered 1 to trips - 1. If a trip saves 60
    // item rows, a wish for 1,000,000 gives 16,666 trips and 999,960 rows; a wish smaller than one
    // trip gives no copies.
    const int trips = std::max(1, itemRows / rowsOfATrip);
    LaterTrips copies(trip, currentUnitRow(books.unit("SK"))[syjedn::lastro] + 1);
    for (CopiedTable& table : tables) {
        // Raised before each append, this keeps pace with the row's own record number, from which
        // later makes the ledger's IDENT.
        RecordNumber number = store.rowCount(table.name);
        for (int later = 1; later < trips;) {
            inTransaction(store,
                          [&] {
                              // The limit is looked at between trips, so a trip is never split and
                              // a transaction may run over by part of one. A table that the trip
                              // left alone writes nothing and passes through in one transaction.
                              for (int written = 0; later < trips && written < rowsInATransaction; ++later) {
                                  for (const Record& row : table.trip) {
                                      store.append(table.name, copies.later(row, table, later, ++number));
                                      ++written;
                                  }
                              }
                          },
                          {.durable = false});
        }
    }
    for (const DocumentNumber& document : {trip.order, trip.note, trip.invoice}) {
        const Unit unit = books.unitOf(document);
        const Record counters = currentUnitRow(unit);
        // The counters already include the real trip, so they move by the copies alone. Otherwise
        // the next real document would get a number that a copy holds.
        books.changeUnit(unit.module(), {{syjedn::ident, counters[syjedn::ident] + trips - 1},
                                         {syjedn::dident, counters[syjedn::dident] + trips - 1}});
    }
    books.changeUnit("SK", {{syjedn::lastro, copies.lastFifoKey()}});
    return trips * rowsOfATrip;
}

} // namespace tavelorn::bench
