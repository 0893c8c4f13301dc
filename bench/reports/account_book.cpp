/*
 * Times the making of the account book of account 311 for 2026 against a plain reading of that
 * account's lines, and reports the ratio with a limit of 2. The journal is filled first with the
 * lines of two accounts. The reading walks one account in account order; the book is made by a
 * registered function that is called without arguments on the selected work area and leaves its
 * rows in another. Those rows are counted before a second function is called to end the round.
 */
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "handles/uckohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "reports/module.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

namespace tavelorn::bench {
namespace {

constexpr int bookLines = 50'000;
constexpr int rowsInATransaction = 1000;

/// Lines of an account over two years, written as they are, without the rules: the book reads them, it does
/// not post them.
void writeLines(Cursor& lines, const QString& account, int firstSerial) {
    WriteContext asItIs;
    asItIs.replica = true;
    // The outer loop has no step of its own: the inner one moves the line number on to the end of
    // the batch, which makes 50 transactions of 1,000 lines.
    for (int line = 0; line < bookLines;) {
        Transaction transaction(lines.database(), {.durable = false});
        for (const int end = std::min(line + rowsInATransaction, bookLines); line < end; ++line)
            lines.insert(
                {{uckohb::ident, QString("%1%2").arg(account.left(1)).arg(line, 11, 10, QChar(u'0'))},
                 {uckohb::doklad, DocumentNumber("UD", "01", firstSerial + line)},
                 {uckohb::pricina, "Z"},
                 {uckohb::ucetno, account},
                 {uckohb::ucstr, line % 3 != 0},
                 {uckohb::datum, Date(2025, 1, 1) + line % 730},
                 {uckohb::castka, 100 + line % 50},
                 {uckohb::dcastka, 100 + line % 50}},
                asItIs);
        transaction.commit();
    }
}

/// The account book of one account with 50,000 lines among as many of another, against reading them once.
void accountBook() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerReports});
    const Unit journal(firm.database(), "UD", "01");
    Cursor lines = journal.open(uckohb::table);
    writeLines(lines, "311", 20250000);
    writeLines(lines, "221", 20260000);
    session()._urovendetailu = 10;

    const double reading = seconds([&] {
        Decimal total;
        for (const Record& line : journal.open(uckohb::table, "ucetno").startingWith(Prefix{"311"}))
            total += line[uckohb::castka];
    });
    Cursor& source =
        workAreas::add("kohb", journal.open(uckohb::table))
            .setFilter(
                Formula(R"(!ZRUSENO .AND. BETWEEN(DATUM, {1.1.2026}, {31.12.2026}) .AND. UCETNO = "311")"));
    // Kept so that every timed run sets the same filter again, whatever the run before it left.
    const Formula filter = source.filter();
    int rows = 0;
    const double book = seconds([&] {
        workAreas::select("kohb");
        workAreas::get("kohb").setFilter(filter);
        registry().call("GENUCKNIH");
        rows = workAreas::get("DocUcKnih").rowCount();
        registry().call("RMUCKNIH");
    });
    int inPeriod = 0;
    // Day offsets 0 to 364 fall in 2025 and 365 to 729 in 2026. The 50,000 lines make 68 full
    // cycles with 365 lines each in 2026, 24,820 in all, and the 360 left over fall in 2025. The
    // book must have two rows more, 24,822.
    for (int line = 0; line < bookLines; ++line)
        inPeriod += line % 730 >= 365;
    if (rows != inPeriod + 2)
        throw Error(QString("The book has %1 rows.").arg(rows));
    report("account_book_against_reading_its_lines", book / reading, 2);
}

const bool registered = addRun("account_book", &accountBook);

} // namespace
} // namespace tavelorn::bench
