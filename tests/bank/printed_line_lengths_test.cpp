#include "bank/import/printed_text.h"
#include "bank/printed_statement.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

// The printed statement by the length of its lines: an item's first line names the counter-party only when it
// is longer than 70 characters, and a head's balance line may be known by its length alone.

namespace tavelorn::bank {
namespace {

using namespace printed;

const QByteArray account = "000000-0001234 567/0100";

TEST(PrintedLineLengths, AnItemLineOf70CharactersHasNoNameAndOneOf71Has) {
    const QByteArray seventy = "  " + account + QByteArray(39, ' ') + "1 234,56\r\n";
    const QByteArray seventyOne = "  " + QByteArray("ALFA s.r.o.").leftJustified(20) + ' ' + account +
                                  QByteArray(19, ' ') + "1 234,56\r\n";
    ASSERT_EQ(seventy.trimmed().size(), 70);
    ASSERT_EQ(seventyOne.trimmed().size(), 71);
    const Reading read =
        readFile(&baimpobm, head() + seventy + symbolLine("1", "A", "", "") + seventyOne +
                                symbolLine("2", "B", "", "") + totals("2 469,12", nullptr, "12 469,12"));
    ASSERT_EQ(read.result, FileRead);
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(describe(read.lines[0]).section(u'|', 5, 11), "1234.56|credit|0-1234567/100|1|||");
    EXPECT_EQ(describe(read.lines[1]).section(u'|', 5, 10), "1234.56|credit|0-1234567/100|2||");
    EXPECT_EQ(read.lines[1].nazev.trimmed(), "ALFA s.r.o.");
    EXPECT_TRUE(frameWouldSave(read));
}

TEST(PrintedLineLengths, ABalanceLineWithoutItsCaptionIsKnownByItsLength) {
    // After the date line, the first line longer than 70 characters is the balance line: the unit's account
    // and the opening balance 10 000.00.
    const QByteArray balance =
        "  000019-2000145 399/0800     Zustatek k 31.12.25:      " + column("10 000,00") + "\r\n";
    ASSERT_GT(balance.trimmed().size(), 70);
    const QByteArray file =
        QByteArray("            BANKA PRIKLAD a.s.                            Strana 1\r\n") +
        "  Vypis   : 15                                     Dne: 15.01.26\r\n" + "  Cislo uctu\r\n" +
        balance + " Protistrana            Ucet                            Castka\r\n" +
        itemLine("ALFA s.r.o.", "000000-0001234 567/0100", "5,00") + symbolLine("1", "A", "", "") +
        totals("5,00", nullptr, "10 005,00");
    const Reading read = readFile(&baimpobm, file);
    ASSERT_EQ(read.result, FileRead);
    EXPECT_TRUE(read.told.isEmpty());
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0].devcastka, 5);
    EXPECT_EQ(read.lines[0].vypno, 15);
    EXPECT_EQ(read.figures.opening, 10000);
    EXPECT_EQ(read.figures.closing, 10005);
}

TEST(PrintedLineLengths, ALaterPagesHeadIsNotComparedWithTheUnitsAccount) {
    // The second page's head prints another account; only the first page's head is compared. Its balance
    // 10 000.00 is the statement's opening balance, and the items of both pages are rows: 10 000.00 + 5.00 +
    // 1.00 = 10 006.00.
    const QByteArray file = head() + itemLine("ALFA s.r.o.", "000000-0001234 567/0100", "5,00") +
                            symbolLine("1", "A", "", "") + "\f\r\n" +
                            head("15", "10 000,00", "000019-1111111 111/0800") +
                            itemLine(nullptr, "-0000001 000/0100", "1,00") + symbolLine("2", "B", "", "") +
                            totals("6,00", nullptr, "10 006,00");
    const Reading read = readFile(&baimpobm, file);
    ASSERT_EQ(read.result, FileRead);
    EXPECT_TRUE(read.told.isEmpty());
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1].devcastka, 1);
    EXPECT_EQ(read.figures.opening, 10000);
    EXPECT_EQ(read.figures.credit, 6);
}

} // namespace
} // namespace tavelorn::bank
