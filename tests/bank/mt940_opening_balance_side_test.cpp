#include "bank/import/mt940.h"
#include "bank/reader_run.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

// The side of an MT940 statement's balances: an overdrawn account opens and closes below zero, and a closing
// balance marked intermediate is no closing balance of the statement.

namespace tavelorn::bank {
namespace {

const QByteArray envelope = "{1:F01BANKCZPPAXXX0000000000}{2:I940BANKCZPPXXXXN}{4:\r\n";

TEST(Mt940Balances, ADebitOpeningBalanceIsNegative) {
    // Overdrawn by 500.00 at 31 December, 100.00 received on 3 January: -500.00 + 100.00 = -400.00.
    BankUnit overdrawn = testUnit();
    overdrawn.balance = -500;
    const Reading turnovers =
        readFile(&baimpcso,
                 linesOf({":20:STMT", ":25:0800/2000145399", ":28C:7/1", ":60F:D251231CZK500,00",
                          ":61:260103C100,00NTRF", ":62F:D260103CZK400,00", "-"}),
                 overdrawn);
    ASSERT_EQ(turnovers.result, FileRead) << turnovers.refusal.toStdString();
    EXPECT_EQ(turnovers.figures.previousDate, Date(2025, 12, 31));
    EXPECT_EQ(turnovers.figures.opening, -500);
    ASSERT_EQ(turnovers.lines.size(), 1u);
    EXPECT_EQ(turnovers.lines[0].devcastka, 100);
    EXPECT_TRUE(turnovers.lines[0].ucstr);

    // The reader of information lines takes the opening balance's letters in either case; a closing
    // balance is one with "F", and any side but "C" is a debit.
    const Reading information = readFile(
        &baimpsta,
        envelope + linesOf({":20:STMT", ":25:0800/0000192000145399", ":28C:00007/001",
                            ":60f:d251231CZK500,00", ":61:260103C100,00NTRF", ":62F:d260103CZK400,00", "-}"}),
        overdrawn);
    ASSERT_EQ(information.result, FileRead) << information.refusal.toStdString();
    EXPECT_EQ(describe(information.figures).section(u'|', 0, 4), "31.12.2025|-500.00|-400.00|0.00|100.00");
    EXPECT_EQ(information.lines.size(), 1u);
}

TEST(Mt940Balances, AnIntermediateClosingBalanceGivesNoClosingBalance) {
    // ":62M" ends the turnover's lines; only ":62F" gives the closing balance, 0 when there is none.
    const Reading reading =
        readFile(&baimpsta, envelope + linesOf({":20:STMT", ":25:0800/0000192000145399", ":28C:00007/001",
                                                ":60F:C251231CZK10000,00", ":61:260103C100,00NTRF",
                                                ":62M:C260103CZK10100,00", "-}"}));
    ASSERT_EQ(reading.result, FileRead) << reading.refusal.toStdString();
    ASSERT_EQ(reading.lines.size(), 1u);
    EXPECT_EQ(reading.lines[0].devcastka, 100);
    EXPECT_EQ(reading.figures.opening, 10000);
    EXPECT_EQ(reading.figures.credit, 100);
    EXPECT_EQ(reading.figures.closing, 0);
}

TEST(Mt940Balances, AHeadWithoutItsOptionalFieldsStillOpensTheStatement) {
    // No related reference and no statement number: the account and the opening balance follow the reference
    // straight away, and the statement's number is 0. 10 000.00 - 100.50 = 9 899.50.
    const Reading reading =
        readFile(&baimpcso, linesOf({":20:STMT", ":25:0800/2000145399", ":60F:C251231CZK10000,00",
                                     ":61:260103D100,50NTRF", ":62F:C260103CZK9899,50", "-"}));
    ASSERT_EQ(reading.result, FileRead) << reading.refusal.toStdString();
    EXPECT_TRUE(reading.told.isEmpty());
    ASSERT_EQ(reading.lines.size(), 1u);
    EXPECT_EQ(describe(reading.lines[0]).section(u'|', 1, 7),
              "0|03.01.2026|03.01.2026|31.12.2025|100.50|debit|19-2000145399/800");
    EXPECT_EQ(reading.figures.previousDate, Date(2025, 12, 31));
    EXPECT_EQ(reading.figures.opening, 10000);
}

} // namespace
} // namespace tavelorn::bank
