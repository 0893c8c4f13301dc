/*
 * Reads one small file in each run and compares the rows and figures with sums worked out by hand.
 * The bytes come from the shared layout builders, with one value pushed to the edge of its field.
 * They go to disk through ChosenFile and are read by a ReaderRun for ownUnit(), with baimpkbe for
 * the 475-byte records and baimprfg for the keyed lines. The ChosenFile has to stay alive during
 * the read, as it holds the temporary folder of its path.
 */
#include "bank/fixed_layouts.h"
#include "bank/import/fixed_records.h"
#include "bank/reader_run.h"
#include "platform/files/files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

// The fixed-position statements at the edges of their fields: a name that fills its thirty places, the
// largest statement number and amount, and the lines after the first one of a file keyed by the account.

namespace tavelorn::bank {
namespace {

TEST(FixedRecordWidths, AnItemsFieldsEndWhereTheirPlacesEnd) {
    // 10 000.00 - 1.00 = 9 999.00; statement 999, the largest of three places.
    const QByteArray head = record475({{1, "51"},
                                       {3, "000019"},
                                       {9, "2000145399"},
                                       {19, "20251214"},
                                       {27, "999"},
                                       {30, "20251130"},
                                       {43, "000000001000000+"},
                                       {59, "000000000999900+"},
                                       {75, "000000000000100+"},
                                       {91, "000000000000000+"}});
    // The name has exactly thirty characters and fills places 440 to 469, so a reader that takes
    // one place too few or too many shows in nazev.
    QByteArray item = kbeItem({.code = "0",
                               .amount = "000000000000100",
                               .name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
                               .symbol = "0000000042"});
    // replace() counts from 0 and places count from 1, so index 469 is place 470.
    item.replace(469, 4, "WXYZ"); // places 470-473 follow the name and are not of it
    const QByteArray file = QByteArray(15, 'H') + "\r\n" + head + item;
    ASSERT_EQ(file.size(), 17 + 2 * 475);
    const ChosenFile chosen(file);
    ReaderRun run(ownUnit());
    ASSERT_TRUE(run.readsWhole(baimpkbe, chosen.path, file.size()));
    ASSERT_EQ(run.rows().size(), 1u);
    const StatementLine& row = run.rows()[0];
    EXPECT_EQ(row.vypno, 999);
    EXPECT_EQ(row.nazev, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    // vsymbol loses its leading zeros, 0000000042 becoming 42, while ksymbol keeps all ten places.
    EXPECT_EQ(row.vsymbol, "42");
    EXPECT_EQ(row.ksymbol, "0000000308");
    // The amount is written in hundredths, so 100 is 1.00. It is the head's whole debit.
    EXPECT_EQ(std::tuple(row.devcastka, row.ucstr), std::tuple(Decimal::fromScaled(100, 2), false));
    EXPECT_EQ(run.figures().closing, 9999);
    EXPECT_TRUE(run.totalsAgree());
}

TEST(FixedRecordWidths, AKeyedLineTakesTheLargestAmountOfItsFifteenPlaces) {
    // A credit of 999 999 999 999.99 that brings the balance to the same: the statement opened at 0.
    const QByteArray line = RfgLine{"C", "999999999999.99", "999999999999.99", "Alfa", "", "", ""};
    const ChosenFile chosen(line);
    ReaderRun run(ownUnit());
    ASSERT_EQ(run.read(baimprfg, chosen.path), FileRead);
    ASSERT_EQ(run.rows().size(), 1u);
    const Decimal largest = Decimal::fromScaled(99999999999999, 2);
    EXPECT_EQ(run.rows()[0].devcastka, largest);
    EXPECT_EQ(run.figures().opening, 0);
    EXPECT_EQ(run.figures().closing, largest);
    EXPECT_EQ(run.figures().credit, largest);
}

TEST(FixedRecordWidths, AKeyedLinesCounterAccountEndsInItsTenDigitNumber) {
    struct Case {
        QByteArray written;
        qint64 prefix, number;
    };
    // The last ten digits are the number and whatever precedes them is the prefix, so 12345678901
    // splits into 1 and 2345678901. That number is above 2147483647 and needs the 64-bit field.
    for (const Case& c : {Case{"1234567890", 0, 1234567890}, Case{"12345678901", 1, 2345678901},
                          Case{"1234561234567890", 123456, 1234567890}}) {
        const ChosenFile chosen(RfgLine{"C", "100.00", "1100.00", "Alfa", c.written, "", ""});
        ReaderRun run(ownUnit());
        ASSERT_EQ(run.read(baimprfg, chosen.path), FileRead) << c.written.data();
        ASSERT_EQ(run.rows().size(), 1u) << c.written.data();
        const StatementLine& row = run.rows()[0];
        // The counter account is written without a bank code; the expected 100 equals the unit's
        // own.
        EXPECT_EQ(std::tuple(row.cucet1, row.cucet2, row.cucet3), std::tuple(c.prefix, c.number, 100))
            << c.written.data();
    }
}

TEST(FixedRecordWidths, OnlyTheFirstKeyedLineIsTestedForTheAccountKey) {
    // 1 000.00 + 100.00 - 50.00 = 1 050.00; the second line's key is not looked at.
    RfgLine second{"D", "50.00", "1050.00", "Beta", "", "", ""};
    second.key = "XYZ9999   ";
    const QByteArray lines = linesOf({RfgLine{"C", "100.00", "1100.00", "Alfa", "", "", ""}, second});
    const ChosenFile chosen(lines);
    ReaderRun run(ownUnit());
    ASSERT_EQ(run.read(baimprfg, chosen.path), FileRead);
    ASSERT_EQ(run.rows().size(), 2u);
    EXPECT_EQ(run.rows()[1].nazev, "Beta");
    // The opening is the first line's balance without its credit, 1100.00 - 100.00, and the
    // closing is the last line's balance.
    EXPECT_EQ(run.figures().opening, 1000);
    EXPECT_EQ(run.figures().closing, 1050);
    EXPECT_EQ(run.figures().debit, 50);
}

} // namespace
} // namespace tavelorn::bank
