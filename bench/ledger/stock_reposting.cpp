#include "ledger/stock/stock_reposting.h"
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "handles/skrohb.h"
#include "handles/sylusk.h"
#include "ledger/module.h"
#include "platform/forms/prompter.h"
#include "platform/tables/transaction.h"
#include "rules/module.h"
#include "support/answering_user.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/test_firm.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int rowsInATransaction = 30'000;

QString key(const QString& unit, int document, int item) {
    return unit + zeroPadded(document, 8) + zeroPadded(item, 8);
}

/// Receipts of three pieces worth 10.00, each drawn on by an issue of one piece and one of two, as the rules
/// leave them: 3.33 and 6.67. Three FIFO rows each, written straight into the store.
void writeMovements(Database& firm, int from, int receipts) {
    const Unit stock(firm, "SK", "01");
    Cursor rows = stock.open(skrohb::table);
    Record row = rows.newRecord();
    row.set(skrohb::lokace, "01").set(skrohb::kod, "A1").set(skrohb::datum, Date(2026, 3, 2));
    int fifoKey = 3 * from;
    const auto add = [&](const Changes& changes) {
        rows.insert(Record(row).set(changes).set(skrohb::cisloro, zeroPadded(++fifoKey, 10)), asSupplied());
    };
    for (int first = from; first < receipts; first += rowsInATransaction / 3) {
        Transaction transaction(firm);
        for (int receipt = first; receipt < std::min(receipts, first + rowsInATransaction / 3); ++receipt) {
            const QString received = key("DL01", 2 * receipt + 1, 1);
            add({{skrohb::cislopz, key("OV01", receipt + 1, 1)},
                 {skrohb::cislozb, received},
                 {skrohb::skstr, true},
                 {skrohb::mnoz, 3},
                 {skrohb::skcena, 10}});
            for (const int item : {1, 2}) {
                add({{skrohb::cislopz, key("OP01", receipt + 1, item)},
                     {skrohb::cislozb, key("DL01", 2 * receipt + 2, item)},
                     {skrohb::odkazzb, received},
                     {skrohb::skstr, false},
                     {skrohb::mnoz, item},
                     {skrohb::skcena, item == 1 ? 3.33_d : 6.67_d}});
            }
        }
        transaction.commit();
    }
}

/// The administrator works alone, as the run asks.
void workAlone() {
    const Record me = userRow();
    Cursor users = openTable(sylusk::table);
    users.locate([&](const Record& row) {
        return row[sylusk::jmeno] == me[sylusk::jmeno] && row[sylusk::fino] == me[sylusk::fino];
    });
    users.update({{sylusk::status, "V"}});
}

/// Microseconds per FIFO row of a run over a unit of that many; a run changes nothing of them, so the next
/// one does the same work.
double microsecondsPerRow(int rows, int rounds) {
    return 1e6 * seconds([] { DouctujSklad(session().firm(), "01"); }, rounds) / rows;
}

void repostStock() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerDocuments, registerLedger});
    workAlone();
    const AnsweringUser user; // says no when the run offers its log

    constexpr int small = 10'002 / 3;
    writeMovements(firm.database(), 0, small);
    const double perRow = microsecondsPerRow(3 * small, 5);
    report("stock_reposting_us_per_row_of_10000", perRow, 500);

    // STOCK_REPOSTING_ROWS gives another size, where a million takes too long to write.
    const int rows = qEnvironmentVariableIntValue("STOCK_REPOSTING_ROWS");
    const int large = (rows > 0 ? rows : 1'000'002) / 3;
    writeMovements(firm.database(), small, large);
    const double perRowOfLarge = microsecondsPerRow(3 * large, 1);
    report("stock_reposting_us_per_row_of_" + std::to_string(3 * large), perRowOfLarge, 500);
    report("stock_reposting_row_of_large_against_10000", perRowOfLarge / perRow, 1.3);
}

const bool registered = addRun("stock_reposting", &repostStock);

} // namespace
} // namespace tavelorn::bench
