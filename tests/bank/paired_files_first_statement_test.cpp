/*
 * Writes a balance file and a turnover file side by side, runs a reader on the path of just one of
 * them, and checks the rows and statement figures that come out. The comma-separated pair is
 * opened by its turnover file, the fixed-position pair by its balance file, so the reader has to
 * find the partner itself. Both cases start from the same bank unit, whose stored balance, last
 * statement date and running totals feed the expected figures. The line builders fix the layouts,
 * so a changed column there shifts what the reader sees in the tests.
 */
#include "bank/import/paired_files.h"
#include "bank/paired_lines.h"
#include "bank/reader_run.h"
#include "platform/files/files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

// The statements of a pair of files: the first balance line of the unit's account chooses the statement, and
// only the turnover lines of that statement become rows.

namespace tavelorn::bank {
namespace {

using namespace cob;

// The account appears in each layout differently: joined as 192000145399 in the comma-separated
// balance lines, and as number 2000145399 followed by prefix 000019 in the fixed ones. The totals
// paidOut and received matter only where a file carries running totals.
BankUnit ownUnit() {
    BankUnit unit;
    unit.prefix = 19;
    unit.number = 2000145399;
    unit.bankCode = 800;
    unit.lastStatement = Date(2025, 11, 30);
    unit.balance = 10000;
    unit.paidOut = 3000;
    unit.received = 1000;
    unit.workingDate = Date(2025, 12, 15);
    return unit;
}

struct Folder {
    void write(const QString& name, const QByteArray& bytes) const { writeBytes(file(name), bytes); }
    QString file(const QString& name) const { return folder.path() + u'/' + name; }
    TemporaryFolder folder;
};

TEST(PairedFileStatements, TheFirstBalanceLineOfTheUnitChoosesTheCommaSeparatedStatement) {
    // Statement 042 of the unit: 10 000.00 + 2 246.84 - 1 234.50 = 11 012.34. Statement 043 of the unit
    // follows it in the file and is not read; statement 042 of another account has a line that is not ours.
    const Folder pair;
    // The four amounts are opening, debit, credit and closing. Choosing 043 instead would give a
    // single row of 5.00.
    pair.write("AUSZUG.TXT", linesOf({balanceLine("\"0800\"", "\"192000145399\"", "042",
                                                  {"10000.00", "1234.50", "2246.84", "11012.34"}),
                                      balanceLine("\"0800\"", "\"192000145399\"", "043",
                                                  {"11012.34", "0.00", "5.00", "11017.34"})}));
    // The line of 77.00 shares number 042 but belongs to another account, so the number alone must
    // not select it. Beta stands after the line of 043, so reading has to go on past a line that
    // is skipped.
    pair.write(
        "UMSATZ.TXT",
        linesOf({turnoverLine("042", "\"000000-1234567890/0100\"", "\"Alfa\"", "2246.84", {"", "", ""}),
                 commaLine({{1, "\"0100\""},
                            {2, "\"0000001234567890\""},
                            {3, "042"},
                            {4, "03.12.2025"},
                            {7, "\"Jiny\""},
                            {11, "77.00"},
                            {14, "04.12.25"}}),
                 turnoverLine("043", "\"000000-1234567890/0100\"", "\"Gama\"", "5.00", {"", "", ""}),
                 turnoverLine("042", "\"35-0987654321/0300\"", "\"Beta\"", "-1234.50", {"", "", ""})}));
    ReaderRun run(ownUnit());
    ASSERT_EQ(run.read(baimpcob, pair.file("UMSATZ.TXT")), FileRead);
    EXPECT_TRUE(run.told.empty());
    // This has to stop the test on a mismatch, because the rows are indexed below.
    ASSERT_EQ(run.rows().size(), 2u);
    EXPECT_EQ(run.rows()[0].nazev, "Alfa");
    EXPECT_EQ(run.rows()[0].devcastka, Decimal::fromScaled(224684, 2));
    EXPECT_TRUE(run.rows()[0].ucstr);
    EXPECT_EQ(run.rows()[1].nazev, "Beta");
    // The sign goes into the side: -1234.50 becomes the amount 1234.50 with ucstr false.
    EXPECT_EQ(run.rows()[1].devcastka, Decimal::fromScaled(123450, 2));
    EXPECT_FALSE(run.rows()[1].ucstr);
    const StatementFigures& figures = run.figures();
    EXPECT_EQ(figures.previousDate, Date(2025, 11, 30));
    EXPECT_EQ(figures.opening, 10000);
    EXPECT_EQ(figures.debit, Decimal::fromScaled(123450, 2));
    EXPECT_EQ(figures.credit, Decimal::fromScaled(224684, 2));
    EXPECT_EQ(figures.closing, Decimal::fromScaled(1101234, 2));
}

// Amounts are 17 digits in hundredths, each followed by its sign column, so 00000000001073450 is
// 10 734.50. There is no opening balance among the fields.
QByteArray fixedBalance(const QByteArray& key, const QByteArray& closing, const QByteArray& debit,
                        const QByteArray& credit) {
    return record(96, {{1, key},
                       {9, "2000145399"},
                       {19, "000019"},
                       {43, closing},
                       {60, " "},
                       {61, debit},
                       {78, " "},
                       {79, credit},
                       {96, " "}});
}

// The amount is 14 digits in hundredths, unsigned; the side column gives the direction, where "1"
// yields ucstr false and "0" yields true.
QByteArray fixedTurnover(const QByteArray& key, const QByteArray& amount, const QByteArray& side) {
    return record(197, {{1, key},
                        {12, "20251203"},
                        {20, "BANKA00000001"},
                        {33, "2000145399"},
                        {43, "000019"},
                        {49, "1234567890"},
                        {59, "000035"},
                        {65, "0100"},
                        {132, "Alfa"},
                        {162, amount},
                        {189, side},
                        {190, "20251204"}});
}

TEST(PairedFileStatements, TheFirstBalanceLineOfTheUnitChoosesTheFixedPositionStatement) {
    // The first line of the unit's prefix and number is statement 42, whatever the unit's bank code: the pair
    // names none. Its turnovers run up the year: 5 000.00 paid out, of which the unit holds 3 000.00, and
    // 4 000.00 received, of which it holds 1 000.00; its balance 10 734.50 has a blank sign.
    BankUnit otherBank = ownUnit();
    otherBank.bankCode = 100;
    for (const BankUnit& unit : {ownUnit(), otherBank}) {
        SCOPED_TRACE(unit.bankCode);
        const Folder pair;
        pair.write(
            "VYPIS.SAL",
            linesOf(
                {fixedBalance("00000042", "00000000001073450", "00000000000500000", "00000000000400000"),
                 fixedBalance("00000043", "00000000001173450", "00000000000500000", "00000000000500000")}));
        // The line of 43 comes first, so a reader that took its statement from the first turnover
        // would fail here.
        pair.write("VYPIS.VYP", linesOf({fixedTurnover("00000043", "00000000100000", "0"),
                                         fixedTurnover("00000042", "00000000200000", "1"),
                                         fixedTurnover("00000042", "00000000300000", "0")}));
        ReaderRun run(unit);
        ASSERT_EQ(run.read(baimpgec, pair.file("VYPIS.SAL")), FileRead);
        EXPECT_TRUE(run.told.empty());
        ASSERT_EQ(run.rows().size(), 2u);
        EXPECT_EQ(run.rows()[0].vypno, 42);
        EXPECT_EQ(run.rows()[0].devcastka, 2000);
        EXPECT_FALSE(run.rows()[0].ucstr);
        EXPECT_EQ(run.rows()[1].devcastka, 3000);
        EXPECT_TRUE(run.rows()[1].ucstr);
        EXPECT_EQ(run.figures().closing, Decimal::fromScaled(1073450, 2));
        // Running totals less what the unit holds: 5 000 - 3 000 = 2 000 here, and 4 000 - 1 000 =
        // 3 000 for the credit.
        EXPECT_EQ(run.figures().debit, 2000);
        EXPECT_EQ(run.figures().credit, 3000);
        // The opening is the unit's own balance, not worked back from the closing: 10 734.50 - 3
        // 000 + 2 000 would be 9 734.50.
        EXPECT_EQ(run.figures().opening, 10000);
        EXPECT_EQ(run.figures().previousDate, Date(2025, 11, 30));
    }
}

} // namespace
} // namespace tavelorn::bank
