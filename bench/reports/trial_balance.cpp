/*
 * Compares the trial balance of March with a grouping query that SQLite runs directly on the same
 * table, and reports how many times longer the balance takes, with a limit of 3. The journal is
 * written once, past the rules, and both sides then only read it. The balance goes through a
 * filtered and selected work area and the registered report functions, while the query uses a
 * connection of its own. Each side checks that it gives one row for every account, so a round that
 * loses accounts fails instead of looking fast.
 */
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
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

constexpr int journalLines = 1'000'000;
constexpr int accounts = 2'000;
constexpr int rowsInATransaction = 50'000;
// Formula dates are written day.month.year. The query in groupBy has the same month written out in
// its text, so the two must be changed together.
const QString march = "!ZRUSENO .AND. BETWEEN(DATUM,{1.3.2026},{31.3.2026})";

/// Lines of the first half of 2026 spread over the accounts, written straight into the store: the rules
/// of a posting would take far longer and change nothing that the report reads.
void writeJournal(Store& store, const QString& table, const Record& blank) {
    RecordNumber number = store.rowCount(table);
    for (int line = 0; line < journalLines;) {
        inTransaction(
            store,
            [&] {
                for (const int end = std::min(line + rowsInATransaction, journalLines); line < end; ++line) {
                    Record row = blank;
                    row.set(uckohb::ident, QString("B%1").arg(line, 11, 10, QChar(u'0')))
                        .set(uckohb::pricina, "Z")
                        .set(uckohb::ucetno, QString::number(100000 + (qint64(line) * 7919) % accounts))
                        .set(uckohb::ucstr, line % 2 == 0)
                        .set(uckohb::datum, Date(2026, 1, 1) + (line % 181))
                        .set(uckohb::castka, Decimal(line % 9973) / Decimal(100));
                    store.append(table, row);
                    ++number;
                }
            },
            {.durable = false});
    }
}

/// The same figures as the trial balance, asked of SQLite by hand.
void groupBy(sqlite3* database, const QString& table) {
    // The bytes are held in a variable because the prepare call takes a bare pointer to them.
    // Dates are compared as year-month-day text, which sorts in the order of time.
    const QByteArray query =
        QString("SELECT UCETNO,"
                " SUM(CASE WHEN DATUM < '2026-03-01' AND UCSTR THEN CASTKA ELSE 0 END),"
                " SUM(CASE WHEN DATUM < '2026-03-01' AND NOT UCSTR THEN CASTKA ELSE 0 END),"
                " SUM(CASE WHEN DATUM BETWEEN '2026-03-01' AND '2026-03-31' AND UCSTR"
                " THEN CASTKA ELSE 0 END),"
                " SUM(CASE WHEN DATUM BETWEEN '2026-03-01' AND '2026-03-31' AND NOT UCSTR"
                " THEN CASTKA ELSE 0 END)"
                " FROM \"%1\" WHERE deleted$ = 0 AND NOT ZRUSENO GROUP BY UCETNO ORDER BY UCETNO")
            .arg(table)
            .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, query.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw Error(QString::fromUtf8(sqlite3_errmsg(database)));
    // The sums are not fetched; stepping through the rows makes SQLite work them out. The loop
    // ends at anything but a row, so an error on the way shows as a wrong count below.
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ++rows;
    // Released before the check, which may throw.
    sqlite3_finalize(statement);
    if (rows != accounts)
        throw Error(QString("The query gave %1 accounts.").arg(rows));
}

/// The trial balance of March over a million journal lines of 2,000 accounts, against a hand-written
/// GROUP BY over the same rows.
void trialBalance() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerReports});
    const Unit journal(firm.database(), "UD", "01");
    const QString table = journal.tableName(uckohb::table);
    writeJournal(firm.database().store(), table, journal.open(uckohb::table).newRecord());

    const auto balance = [&] {
        Cursor& lines = workAreas::add("journal", journal.open(uckohb::table));
        lines.setFilter(Formula(march));
        workAreas::select("journal");
        registry().call("GENUCOBRON");
        if (workAreas::get("DocObRo").rowCount() != accounts)
            throw Error(
                QString("The trial balance has %1 accounts.").arg(workAreas::get("DocObRo").rowCount()));
        registry().call("RMUCOBRON");
        // Closed so that the next round opens the journal afresh, and the opening is timed in
        // each.
        workAreas::close("journal");
    };
    const StoreByHand database(firm.path(), firm.database().folder());
    const double times = ratio(
        balance, [&] { groupBy(database.get(), table); }, 3);
    std::cout << "trial balance: " << seconds(balance, 1) << " s\n";
    report("trial balance / hand-written GROUP BY", times, 3.0);
}

const bool registered = addRun("trial_balance", &trialBalance);

} // namespace
} // namespace tavelorn::bench
