/*
 * Times the registered procedure GENVYKHLDPH on a generated VAT return against a GROUP BY over the
 * same ledger table, and reports the ratio. vatReturn has writeReturn put all lines under the one
 * document number in quarter, lends that number to the procedure through a variable, and lets
 * ratio run the procedure and sumsByHand. Each side checks the shape of its own result, so an
 * empty or partial answer ends the run with an error and gives no figure.
 */
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"
#include "platform/values/array.h"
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

constexpr int vatLines = 50'000;
constexpr int rowsInATransaction = 10'000;
const DocumentNumber quarter("UD", "01", 20260001);
// Each code is three characters long, T0 with a trailing space, which is the length that the query
// cuts from ODKAZC to group by.
const char* const codes[] = {"T21", "T12", "T0 ", "R21", "SE0"};

/// A quarter's VAT lines on the return's account, each line of its own, written straight into the store:
/// the return reads them, it does not post them.
void writeReturn(Store& store, const QString& table, const Record& blank) {
    // The lambda advances line through its reference, so the 50,000 lines take five transactions.
    for (int line = 0; line < vatLines;) {
        inTransaction(store,
                      [&] {
                          for (const int end = std::min(line + rowsInATransaction, vatLines); line < end;
                               ++line) {
                              Record row = blank;
                              row.set(uckohb::ident, QString("V%1").arg(line, 11, 10, QChar(u'0')))
                                  .set(uckohb::doklad, quarter)
                                  .set(uckohb::pricina, "F")
                                  .set(uckohb::ucetno, "343900")
                                  .set(uckohb::ucstr, line % 3 == 0)
                                  .set(uckohb::datum, Date(2026, 3, 31))
                                  .set(uckohb::odkazc, codes[line % 5])
                                  .set(uckohb::castka, Decimal(line % 9973) / Decimal(100))
                                  .set(uckohb::odkazn, Decimal(line % 9973) / Decimal(20));
                              store.append(table, row);
                          }
                      },
                      {.durable = false});
    }
}

/// The sums of the return's lines by VAT code and side, asked of SQLite by hand.
void sumsByHand(sqlite3* database, const QString& table) {
    // GROUP BY 1, 2 refers to the first two result columns, the cut code and the side. SALDO is
    // not set by writeReturn, so the condition on it is decided by what the blank record holds
    // there.
    const QByteArray query = QString("SELECT SUBSTR(ODKAZC, 1, 3), UCSTR, SUM(CASTKA), SUM(ODKAZN)"
                                     " FROM \"%1\" WHERE deleted$ = 0 AND DOKLAD = ?1 AND SALDO <> DOKLAD"
                                     " GROUP BY 1, 2")
                                 .arg(table)
                                 .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, query.constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw Error(QString::fromUtf8(sqlite3_errmsg(database)));
    const QByteArray number = quarter.padded().toUtf8();
    // SQLITE_STATIC tells SQLite not to copy the text, so number has to stay alive and unchanged
    // until the stepping is over. The length is in bytes, which is why the UTF-8 form is measured.
    sqlite3_bind_text(statement, 1, number.constData(), int(number.size()), SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(statement);
    // Five codes on two sides make ten groups.
    if (rows != 10)
        throw Error(QString("The query gave %1 sums.").arg(rows));
}

/// The figures of a quarter's VAT return of 50,000 lines by the statement DPH2011, against a hand-written
/// GROUP BY of the same lines.
void vatReturn() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerReports});
    const Unit journal(firm.database(), "UD", "01");
    const QString table = journal.tableName(uckohb::table);
    writeReturn(firm.database().store(), table, journal.open(uckohb::table).newRecord());

    // The procedure gets no document among its arguments, so the number is lent before the first
    // timed call and lent stays in scope until the last one.
    const Scope lent{{"_akt_doklad", quarter.text()}};
    const auto figures = [&] {
        // The procedure fills the array through the reference. A new one is made for each run, so
        // that the check below cannot pass on the figures of the run before.
        std::vector<Value> arguments{QString("DPH2011"), Value(Array(1, 0))};
        registry().callByReference("GENVYKHLDPH", arguments);
        // The row count alone would also accept a statement full of zeros, hence the look at one
        // figure that these lines must make other than zero.
        if (arguments[1].array().rows() != 66 || arguments[1].array().at(1, 2).as<Decimal>().isZero())
            throw Error(QString("The return has no figures."));
    };
    const StoreByHand database(firm.path(), firm.database().folder());
    const double times = ratio(
        figures, [&] { sumsByHand(database.get(), table); }, 5);
    std::cout << "VAT return: " << seconds(figures, 1) << " s\n";
    report("VAT return / hand-written GROUP BY", times, 3.0);
}

const bool registered = addRun("vat_return", &vatReturn);

} // namespace
} // namespace tavelorn::bench
