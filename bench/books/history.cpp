/*
 * Multiplies one purchase and one sale into a long trading past. Both are saved by the rules, then
 * the rows they left in each table are inserted again for every further round, with document
 * numbers moved on by the same step throughout, so that the copies refer to one another as the
 * originals do. The counters of the units are set last, from what was written.
 */
#include "history.h"

#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/tables/transaction.h"

namespace tavelorn::bench {
namespace {

constexpr int documentsInARound = 2; ///< of one unit, at most
constexpr int roundsInATransaction = 250;

/// The row as it would be that many rounds of buying and selling later.
Record later(Record row, int rounds, int recordNumber) {
    // These fields begin with a document number, and what follows it is kept. Serial 2 becomes 8
    // three rounds later, 2 + 3 * 2. Absent or empty fields stay as they are.
    for (const QString field : {"DOKLAD", "ODOKLAD", "SALDO", "CISLOPZ", "CISLOUC", "CISLOZB", "ODKAZZB"}) {
        const QString key = row.has(field) ? row.value(field).text() : QString();
        if (const DocumentNumber first(key); !first.isEmpty()) {
            const DocumentNumber copy(first.module(), first.unit(),
                                      first.serial() + rounds * documentsInARound);
            row.setValue(field, copy.text() + key.mid(DocumentNumber::width));
        }
    }
    if (row.has(skrohb::cisloro))
        row.set(skrohb::cisloro, "01" + zeroPadded(recordNumber, 8));
    if (row.has(uckohb::odkazn))
        row.set(uckohb::ident, "01" + zeroPadded(recordNumber, 10));
    return row;
}

void copyRows(Cursor table, int rounds) {
    // Read before the first insert, so that copies are not copied in turn. Round 0 is already in
    // the table, hence the loop from 1, and the record numbers continue from the row count.
    const std::vector<Record> firstRound = table.all().records();
    int recordNumber = table.rowCount();
    WriteContext asItIs;
    asItIs.replica = true;
    for (int round = 1; round < rounds;) {
        Transaction transaction(table.database(), {.durable = false});
        for (const int end = std::min(round + roundsInATransaction, rounds); round < end; ++round) {
            for (const Record& row : firstRound)
                table.insert(later(row, round, ++recordNumber), asItIs);
        }
        transaction.commit();
    }
}

} // namespace

void writeHistory(Bookkeeper& books, const std::vector<Line>& goods, int items) {
    books.write("FP", goods);
    books.write("FV", goods);

    const Unit unit = books.unit("FV");
    // Counted while only the first sale is there: 20 rows and 1,000,000 items make 50,000 rounds.
    const int rounds = items / unit.open(skuchb::table).rowCount();
    for (TableStem table :
         {sypohb::table, skpzhb::table, skuchb::table, skzbhb::table, skrohb::table, uckohb::table})
        copyRows(unit.open(table), rounds);
    // The highest serial a copy can have: serial 2 in the last round is 2 + (rounds - 1) * 2, or
    // rounds * 2.
    for (const QString module : {"FP", "FV", "DL"})
        books.changeUnit(module, {{syjedn::ident, rounds * documentsInARound}});
    books.changeUnit("SK", {{syjedn::lastro, unit.open(skrohb::table).rowCount()}});
}

} // namespace tavelorn::bench
