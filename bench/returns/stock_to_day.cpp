/*
 * Times the registered procedure STAV_KE_DNI against a hand-written SQL query over one generated
 * stock, and reports the ratio. stockToDay makes a test firm, has writeStock fill the header and
 * FIFO tables, publishes the day, and then hands ratio two pieces of work: the report's two calls
 * and sumByHand. Both sides expect the same number of result rows, so a change to the generated
 * rows, the filter or the day has to keep them in step.
 */
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/skrohb.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/store_by_hand.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <sqlite3.h>

#include <QDir>

#include <iostream>

namespace tavelorn::bench {
namespace {

// Spread over 2,000 items in two locations, these make 125 rows on average for each of the 4,000
// sums.
constexpr int fifoRows = 500'000;
constexpr int documents = 5'000;
constexpr int items = 2'000;
constexpr int locations = 2;
constexpr int rowsInATransaction = 50'000;
// The SQL in sumByHand spells the same day as text, so the two have to change together.
const Date stockDay(2026, 3, 15);

// Even rows belong to FP and odd ones to OP, with serials that repeat every 5,000 rows: row 7
// gives OP 8, and so does row 5,007.
DocumentNumber documentOf(int row) {
    return DocumentNumber(row % 2 == 0 ? "FP" : "OP", "01", 1 + row % documents);
}

/// Headers of received invoices and orders over the first half of 2026, and FIFO rows of their goods, written
/// straight into the store: the saves would take far longer and change nothing that the report reads.
void writeStock(Store& store, const Unit& stock, const Unit& headers) {
    // Headers of both modules go into the one table of this unit, which is the table that
    // sumByHand joins.
    const QString headerTable = headers.tableName(sypohb::table);
    const Record blankHeader = headers.open(sypohb::table).newRecord();
    inTransaction(store,
                  [&] {
                      for (int document = 0; document < 2 * documents; ++document) {
                          Record header = blankHeader;
                          // The tax dates step through the 181 days from 1 January to 30 June:
                          // document 10 gets 370 % 181 = 8 days after the first, 9 January.
                          header.set(sypohb::doklad, documentOf(document))
                              .set(sypohb::phdat, Date(2026, 1, 1) + (document * 37) % 181);
                          store.append(headerTable, header);
                      }
                  },
                  {.durable = false});
    const QString table = stock.tableName(skrohb::table);
    const Record blank = stock.open(skrohb::table).newRecord();
    // The loop has no step of its own: the lambda moves row on by reference, 50,000 rows to a
    // transaction, so ten transactions write them all.
    for (int row = 0; row < fifoRows;) {
        inTransaction(store,
                      [&] {
                          for (const int end = std::min(row + rowsInATransaction, fifoRows); row < end;
                               ++row) {
                              Record fifo = blank;
                              const DocumentNumber document = documentOf(row);
                              // CISLOPZ starts with the padded document number, which the query
                              // matches with DOKLAD by its first 12 characters, and CISLOZB is
                              // filled in so that the row passes the report's filter. The item is
                              // computed in 64 bits because 499,999 * 7919 is about 3.96 billion,
                              // too much for a 32-bit int. As 7919 shares no factor with 2,000,
                              // any 2,000 successive rows reach every item.
                              fifo.set(skrohb::cisloro, QString("R%1").arg(row, 9, 10, QChar(u'0')))
                                  .set(skrohb::cislopz,
                                       document.padded() + QString("%1").arg(row % 997, 8, 10, QChar(u'0')))
                                  .set(skrohb::cislozb, QString("Z%1").arg(row, 11, 10, QChar(u'0')))
                                  .set(skrohb::lokace, QString("0%1").arg(1 + (row / 7) % locations))
                                  .set(skrohb::kod,
                                       QString("K%1").arg((qint64(row) * 7919) % items, 5, 10, QChar(u'0')))
                                  .set(skrohb::skstr, document.module() == u"FP")
                                  .set(skrohb::datum, Date(2026, 1, 1) + row % 181)
                                  .set(skrohb::mnoz, Decimal(1 + row % 17))
                                  .set(skrohb::skcena, Decimal(row % 9973) / Decimal(100));
                              store.append(table, fifo);
                          }
                      },
                      {.durable = false});
    }
}

/// The same sums as the stock to a day, asked of SQLite by hand: the rows that moved goods, counted by their
/// document's tax date.
void sumByHand(sqlite3* database, const QString& fifo, const QString& headers) {
    // H.deleted$ is tested in the ON clause, so a row whose header is deleted or absent stays in
    // with a null PHDAT and is counted. Moved to the WHERE clause, the test would drop such rows.
    // The dates are compared as text, which works because year, month and day stand in that order.
    const QByteArray query =
        QString(
            "SELECT R.LOKACE, R.KOD,"
            " SUM(CASE WHEN R.SKSTR THEN R.MNOZ ELSE 0 END), SUM(CASE WHEN R.SKSTR THEN 0 ELSE R.MNOZ END),"
            " SUM(CASE WHEN R.SKSTR THEN R.SKCENA ELSE 0 END), SUM(CASE WHEN R.SKSTR THEN 0 ELSE R.SKCENA "
            "END)"
            " FROM \"%1\" R LEFT JOIN \"%2\" H ON H.DOKLAD = substr(R.CISLOPZ, 1, 12) AND H.deleted$ = 0"
            " WHERE R.deleted$ = 0 AND R.CISLOZB <> ''"
            " AND (H.PHDAT IS NULL OR H.PHDAT = '' OR H.PHDAT <= '2026-03-15')"
            " GROUP BY R.LOKACE, R.KOD ORDER BY R.LOKACE, R.KOD")
            .arg(fifo, headers)
            .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, query.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw Error(QString::fromUtf8(sqlite3_errmsg(database)));
    int rows = 0;
    // Stepping makes SQLite compute the sums, whose values are not read. An error also ends the
    // loop, and a result cut short then fails the count below.
    while (sqlite3_step(statement) == SQLITE_ROW)
        ++rows;
    // Released before the count is checked, so that the throw does not leave the statement open.
    sqlite3_finalize(statement);
    if (rows != items * locations)
        throw Error(QString("The query gave %1 items.").arg(rows));
}

/// The stock to 15 March over 500,000 FIFO rows of 2,000 items in two locations, against a hand-written
/// query of the same sums over the same rows.
void stockToDay() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerReports});
    const Unit stock(firm.database(), "SK", "01");
    const Unit orders(firm.database(), "OP", "01");
    writeStock(firm.database().store(), stock, orders);
    // The calls in state pass no date, so the day has to be published before the first of them.
    variables::publish({"_STAVDAT", stockDay});

    // One run is the whole cycle from opening the cursor to closing it, so that each repetition
    // adds the fifo work area anew. The filter is the counterpart of CISLOZB <> '' in the query.
    const auto state = [&] {
        Cursor& rows = workAreas::add("fifo", stock.open(skrohb::table));
        rows.setFilter(Formula("!EMPTY(CISLOZB)"));
        workAreas::select("fifo");
        registry().call("STAV_KE_DNI", {""});
        // Standing between the two calls, the check sees the result of the first: 2,000 * 2 =
        // 4,000 rows.
        if (workAreas::get("DocSkDStav").rowCount() != items * locations)
            throw Error(QString("The stock has %1 items.").arg(workAreas::get("DocSkDStav").rowCount()));
        registry().call("STAV_KE_DNI", {"X"});
        workAreas::close("fifo");
    };
    const StoreByHand database(firm.path(), firm.database().folder());
    const QString fifo = stock.tableName(skrohb::table);
    const QString headers = orders.tableName(sypohb::table);
    const double times = ratio(
        state, [&] { sumByHand(database.get(), fifo, headers); }, 3);
    std::cout << "stock to a day: " << seconds(state, 1) << " s\n";
    report("stock to a day / hand-written query", times, 3.0);
}

// The initialiser is there for its effect: it adds the run to the list while static objects are
// set up, before stockToDay can be asked for by name.
const bool registered = addRun("stock_to_day", &stockToDay);

} // namespace
} // namespace tavelorn::bench
