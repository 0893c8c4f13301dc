/*
 * Feeds statements built in memory to the three comma-separated readers and compares the rows, the
 * statement's figures, the notices and the refusals they give back. Small builders compose the
 * lines of two layouts: the keyed one, with a header, items and a trailer that brings the totals,
 * and the numbered one, whose header brings them all. frameWouldSave then shows whether the result
 * would pass the check made before saving. That second step matters because a reader may report a
 * file as read although it is incomplete.
 */
#include "bank/comma_lines.h"
#include "bank/import/comma_separated.h"
#include "platform/values/code_page.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

using comma::line;

// This must stay above soundKeyed: constants of one source file are initialised in the order they
// are written, and soundKeyed is built from lines that contain the key.
const QByteArray key = "19-2000145399";

// The opening balance is fixed at 10000.00, with its sign in a field of its own. The date is day
// first, so 02/01/26 is 2 January 2026.
QByteArray keyedHeader(QByteArray date = "02/01/26", QByteArray number = "7", QByteArray account = key) {
    return line(8, {{1, "01"}, {2, account}, {4, date}, {5, number}, {6, "10000.00"}, {7, "+"}});
}

/// A long-form item: transaction number, symbols and the name at 25.
QByteArray longItem(QByteArray amount, QByteArray side, QByteArray name, QByteArray account = key) {
    // Field 16 is filled too, with a name that must not turn up in a row: when the line reaches
    // field 25, the name is taken from there.
    return line(25, {{1, "02"},
                     {4, account},
                     {5, "190000123456"},
                     {8, amount},
                     {15, side},
                     {16, "short name"},
                     {20, "TX-1"},
                     {22, "2026001"},
                     {23, "0308"},
                     {24, "77"},
                     {25, name}});
}

/// A short-form item: the name at 16, when the line has that many fields.
QByteArray shortItem(QByteArray amount, QByteArray side, int count = 16) {
    return line(count, {{1, "02"}, {4, key}, {8, amount}, {15, side}, {16, "Beta"}});
}

// Only the totals vary. The closing balance is always 10900.00, so it agrees with keyedHeader only
// when credit less debit makes 900.
QByteArray trailer(QByteArray debit, QByteArray credit) {
    return line(8, {{1, "03"}, {3, "10900.00"}, {4, "+"}, {7, debit}, {8, credit}});
}

// A file whose figures agree: 10000 + 1500 - 500 = 10900. The quoted name contains a comma, which
// must not split the field.
const QByteArray soundKeyed = keyedHeader() + longItem("1500.00", "0200", "\"Alfa, s.r.o.\"") +
                              shortItem("300.00", "0100") + shortItem("200.00", "0100", 12) +
                              trailer("500.00", "1500.00");

TEST(KeyedCommaSeparated, ALongAndTwoShortItemsWithTheTrailersFigures) {
    for (const StatementReader reader : {&baimpcie, &baimpoci}) {
        const Reading reading = readFile(reader, soundKeyed);
        ASSERT_EQ(reading.result, FileRead);
        // In the account field 190000123456 the last ten digits are the number and what stands
        // before them the prefix, hence 19-123456. No field of these lines names a bank, yet every
        // row has 800.
        EXPECT_EQ(describe(reading.lines),
                  (QStringList{"TX-1|7|02.01.2026|02.01.2026|02.01.2026|1500.00|credit|19-123456/800|2026001|"
                               "0308|77|Alfa, s.r.o.|",
                               // The short form brings no number and no symbols, so the long one's go.
                               "|7|02.01.2026|02.01.2026|02.01.2026|300.00|debit|0-0/800||||Beta|",
                               "|7|02.01.2026|02.01.2026|02.01.2026|200.00|debit|0-0/800|||||"}));
        // This layout brings no date of the previous statement, so the unit's own last one is
        // used. The header's date goes to the rows, and the statement date below stays empty.
        EXPECT_EQ(reading.figures.previousDate, testUnit().lastStatement);
        EXPECT_EQ(reading.figures.opening, 10000);
        EXPECT_EQ(reading.figures.closing, 10900);
        EXPECT_EQ(reading.figures.debit, 500);
        EXPECT_EQ(reading.figures.credit, 1500);
        EXPECT_EQ(reading.figures.statementDate, Date());
        EXPECT_TRUE(reading.told.isEmpty());
        EXPECT_TRUE(frameWouldSave(reading));
    }
}

TEST(KeyedCommaSeparated, StatementsOfOtherAccountsAndLinesOfOtherAccountsAreSkipped) {
    const QByteArray other = "19-9999999999";
    const Reading reading =
        readFile(&baimpcie, keyedHeader("01/01/26", "6", other) + longItem("999.00", "0200", "X", other) +
                                trailer("0", "999.00") + keyedHeader() + longItem("1500.00", "0200", "Alfa") +
                                longItem("50.00", "0200", "Gamma", other) + shortItem("300.00", "0100") +
                                trailer("300.00", "1500.00"));
    ASSERT_EQ(reading.result, FileRead);
    // The whole foreign statement is told once, as 12, and the foreign item inside the right
    // statement as 13. The item within the skipped statement adds no notice of its own.
    EXPECT_EQ(reading.told, (QList<int>{12, 13}));
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_EQ(reading.lines[0].nazev, "Alfa");
    EXPECT_EQ(reading.lines[1].nazev, "Beta");
    // The 999.00 in the first trailer belongs to the skipped statement and must not reach the
    // figures.
    EXPECT_EQ(reading.figures.credit, 1500);
}

TEST(KeyedCommaSeparated, TwoStatementsGiveTheRowsOfBothAndTheFiguresOfTheLast) {
    // The second header follows the last item straight away, with no trailer between.
    const Reading reading = readFile(&baimpoci, keyedHeader("02/01/2026", "7") + shortItem("300.00", "0100") +
                                                    keyedHeader("03/01/2026", "8") +
                                                    shortItem("-40.00", "02") + trailer("0", "-40.00"));
    ASSERT_EQ(reading.result, FileRead);
    ASSERT_EQ(reading.lines.size(), 2u);
    // Each row takes the number and date of the header above it, so a new header has to replace
    // both, even where no trailer has closed the statement before.
    EXPECT_EQ(reading.lines[0].vypno, 7);
    EXPECT_EQ(reading.lines[0].vystdat, Date(2026, 1, 2));
    EXPECT_EQ(reading.lines[1].vypno, 8);
    EXPECT_EQ(reading.lines[1].vystdat, Date(2026, 1, 3));
    // A reversed receipt stays a receipt, negative.
    EXPECT_TRUE(reading.lines[1].ucstr);
    EXPECT_EQ(reading.lines[1].devcastka, -40);
    // The figures come from the one trailer, which closes the second statement; the 300.00 of the
    // first is not added in.
    EXPECT_EQ(reading.figures.credit, -40);
}

TEST(KeyedCommaSeparated, FieldsAsTheyAreParsed) {
    struct Case {
        QByteArray header;
        Decimal opening;
        Date date;
    };
    const auto header = [](QByteArray date, QByteArray amount, QByteArray sign) {
        return line(7, {{1, "01"}, {2, key}, {4, date}, {5, "7"}, {6, amount}, {7, sign}});
    };
    // The sign stands apart from the amount: 15.00 with - gives -15, and an empty sign counts as
    // plus. A day that does not exist, such as 31 February, leaves the date empty without refusing
    // the file, and an empty amount is zero.
    for (const Case& c :
         {Case{header("2/1/26", "15.00", "-"), -15, Date(2026, 1, 2)},
          Case{header("02/01/2026", "15.00", ""), 15, Date(2026, 1, 2)},
          Case{header("31/02/2026", "15.5", "+"), 15.5_d, Date()}, Case{header("", "", ""), 0, Date()}}) {
        const Reading reading = readFile(&baimpcie, c.header + shortItem("1", "0100") + trailer("1", "0"));
        ASSERT_EQ(reading.result, FileRead) << c.header.data();
        EXPECT_EQ(reading.figures.opening, c.opening) << c.header.data();
        EXPECT_EQ(reading.lines.at(0).vystdat, c.date) << c.header.data();
    }
}

TEST(KeyedCommaSeparated, AStatementWithoutTrailerLeavesTheFiguresForTheCheckToRefuse) {
    const Reading reading = readFile(&baimpcie, keyedHeader() + shortItem("300.00", "0100"));
    ASSERT_EQ(reading.result, FileRead);
    EXPECT_EQ(reading.lines.size(), 1u);
    // The item's 300.00 is in the rows, but the totals come from the trailer alone and stay zero.
    // Nothing is summed up in their place, and so the check can notice that the end is missing.
    EXPECT_EQ(reading.figures.debit, 0);
    EXPECT_FALSE(frameWouldSave(reading));
}

TEST(KeyedCommaSeparated, AMoneyFieldThatIsNoNumberRefusesTheWholeFileByItsLine) {
    const std::pair<QByteArray, QString> cases[] = {
        {keyedHeader() + shortItem("1.234.00", "0100") + trailer("1234.00", "0"),
         "řádek 2: částka „1.234.00“ není číslo"},
        {keyedHeader() + shortItem("12e3", "0100") + trailer("12000", "0"),
         "řádek 2: částka „12e3“ není číslo"},
        {keyedHeader() + shortItem("300.00", "0100") + trailer("300.00", "x"),
         "řádek 3: částka „x“ není číslo"},
        {line(7, {{1, "01"}, {2, key}, {6, "15.00"}, {7, "*"}}) + shortItem("1", "0100"),
         "řádek 1: částka „15.00“ se znaménkem „*“ není částka"},
        {line(7, {{1, "01"}, {2, key}, {6, "-15.00"}, {7, "-"}}),
         "řádek 1: částka „-15.00“ se znaménkem „-“ není částka"},
        {keyedHeader() + longItem("1.00", "0200", "\"Alfa, s.r") + trailer("0", "1.00"),
         "řádek 2: uvozovky pole nejsou uzavřeny, řádek je useknutý"}};
    for (const auto& [damaged, refusal] : cases) {
        const Reading reading = readFile(&baimpcie, damaged);
        EXPECT_EQ(reading.result, NotThisFormat) << damaged.data();
        // Nothing read before the bad line may remain: even where the damage is in the trailer,
        // the item and the opening balance of 10000 are gone from the result.
        EXPECT_TRUE(reading.lines.empty());
        EXPECT_EQ(reading.figures.opening, 0);
        EXPECT_EQ(reading.refusal, refusal);
    }
}

TEST(KeyedCommaSeparated, ALineLongerThanALineMayBeEndsTheStatement) {
    // The piece after 2048 bytes begins no line type, so the trailer stands outside any statement.
    const QByteArray longName = QByteArray(3000, 'N');
    const Reading reading =
        readFile(&baimpcie, keyedHeader() + longItem("1500.00", "0200", longName) + trailer("0", "1500.00"));
    ASSERT_EQ(reading.result, FileRead);
    ASSERT_EQ(reading.lines.size(), 1u);
    // The subtraction leaves the bytes in front of the name, the 2 being CR LF. They come to 89,
    // so 2048 - 89 = 1959 letters of the 3000 are kept.
    EXPECT_EQ(reading.lines[0].nazev.size(), 2048 - (longItem("1500.00", "0200", "").size() - 2));
    // With the trailer ignored the totals stay zero and do not match the item of 1500.00, so the
    // shortened name is never stored.
    EXPECT_FALSE(frameWouldSave(reading));
}

// The header brings both balances and both totals, so this layout needs no trailer: 10000 + 1400 -
// 500 = 10900. The sign of the closing balance is left empty and counts as plus.
const QByteArray numberedHeader = line(14, {{1, "1"},
                                            {2, "2000145399"},
                                            {5, "02012026"},
                                            {6, "7"},
                                            {7, "10000.00"},
                                            {8, "+"},
                                            {9, "10900.00"},
                                            {10, ""},
                                            {11, "500.00"},
                                            {13, "1400.00"}});

QByteArray numberedItem(QByteArray amount, QByteArray side, QByteArray date,
                        QByteArray account = "2000145399") {
    // The call has to name comma, because only line is brought in from there and the plain name
    // would mean this function.
    return comma::numberedItem({.amount = amount, .side = side, .date = date, .account = account});
}

TEST(NumberedCommaSeparated, ItemsWithTheirOwnDatesAndTheHeadersFigures) {
    // The first line has type 10, which starts with the same digit as a header, and the last has
    // type 3; neither gives a row or a figure. The second item is dated 31 February, so its own
    // dates stay empty while the row is kept. The third belongs to another account and is left out
    // with notice 13.
    const QByteArray bytes = "10,2000145399,,,01012026,6\r\n" + numberedHeader +
                             numberedItem("1400.00", "2", "03012026") +
                             numberedItem("500.00", "1", "31022026") +
                             numberedItem("77.00", "2", "03012026", "9999999999") + "3,end\r\n";
    const Reading reading = readFile(&baimpcii, bytes);
    ASSERT_EQ(reading.result, FileRead);
    // Twelve zeros before 42 lose ten of them; the rate is the statement's for every item.
    EXPECT_EQ(
        describe(reading.lines),
        (QStringList{"TX-9|7|03.01.2026|03.01.2026|02.01.2026|1400.00|credit|19-123456/300|0042|0308|77|"
                     "Alfa, s.r.o.|",
                     "TX-9|7|||02.01.2026|500.00|debit|19-123456/300|0042|0308|77|Alfa, s.r.o.|"}));
    EXPECT_EQ(reading.told, QList<int>{13});
    EXPECT_EQ(describe(reading.figures), "31.12.2025|10000.00|10900.00|500.00|1400.00|")
        << "the unit's last date";
}

TEST(NumberedCommaSeparated, ALineWithoutItsEmptyLastFieldsIsReadAndAnAmountThatIsNoNumberRefusesTheFile) {
    // Banks leave out the empty fields at the end of a line: no specific symbol and no name.
    QByteArray item = numberedItem("1400.00", "2", "03012026");
    // Cutting in front of ",77," drops the specific symbol, the name and their commas, so the line
    // ends after field 13. Both must then read as empty and not put the reader off.
    item = item.left(item.indexOf(",77,")) + "\r\n";
    const QByteArray header = numberedHeader;
    const Reading reading = readFile(&baimpcii, header + item + numberedItem("500.00", "1", "03012026"));
    ASSERT_EQ(reading.result, FileRead);
    EXPECT_EQ(describe(reading.lines),
              (QStringList{"TX-9|7|03.01.2026|03.01.2026|02.01.2026|1400.00|credit|19-123456/300|0042|0308||"
                           "|",
                           "TX-9|7|03.01.2026|03.01.2026|02.01.2026|500.00|debit|19-123456/300|0042|0308|77|"
                           "Alfa, s.r.o.|"}));
    // The missing fields carry no money: the items still make 1400 in credit and 500 in debit, as
    // the header says.
    EXPECT_TRUE(frameWouldSave(reading));
    const Reading notANumber = readFile(&baimpcii, header + numberedItem("14OO.00", "2", "03012026"));
    EXPECT_EQ(notANumber.result, NotThisFormat);
    EXPECT_TRUE(notANumber.lines.empty());
}

TEST(NumberedCommaSeparated, TheAccountIsComparedByItsNumberAlone) {
    BankUnit otherPrefix = testUnit();
    // The unit's prefix now differs from the usual one, and the item is still accepted; the
    // numbers are what has to match. One digit changed in the number further down makes the whole
    // statement foreign.
    otherPrefix.prefix = 0;
    EXPECT_EQ(
        readFile(&baimpcii, numberedHeader + numberedItem("1.00", "1", "03012026"), otherPrefix).lines.size(),
        1u);
    otherPrefix.number = 2000145398;
    const Reading other =
        readFile(&baimpcii, numberedHeader + numberedItem("1.00", "1", "03012026"), otherPrefix);
    EXPECT_TRUE(other.lines.empty());
    EXPECT_EQ(other.told, QList<int>{12});
}

TEST(NumberedCommaSeparated, EightZerosBefore42AreNoVariableSymbol) {
    QByteArray item = numberedItem("1.00", "1", "03012026");
    item.replace("00000000000042", "0000000042");
    // With twelve zeros in front, ten went and 0042 was left. Here there are only eight, so all of
    // them go and 42 remains.
    EXPECT_EQ(readFile(&baimpcii, numberedHeader + item).lines.at(0).vsymbol, "42");
}

TEST(CommaSeparated, AFileThatCannotBeReadOrIsNoneOfTheseLayouts) {
    // The import object is a temporary that lives until the whole expression ends, so the reader
    // can fill it during the call.
    EXPECT_EQ(baimpcie("/nonexistent/statement.txt", *std::make_unique<StatementImport>()), CannotOpen);
    for (const StatementReader reader : {&baimpcie, &baimpoci, &baimpcii}) {
        const Reading empty = readFile(reader, "");
        EXPECT_EQ(empty.result, FileRead);
        EXPECT_EQ(empty.size, 1);
        // These lines hold no comma, so the first field is the entire line and matches no line
        // type. The result is still FileRead: that value alone does not mean that any row was
        // found.
        const Reading gpc = readFile(reader, "0740000002000145399Alfa\r\n0750000002000145399\r\n");
        EXPECT_EQ(gpc.result, FileRead);
        EXPECT_TRUE(gpc.lines.empty());
    }
}

TEST(CommaSeparated, AFileInAnotherCodePageGivesNoRowAndCzechNamesSurvive) {
    const QString name = "Žluťoučký kůň";
    const QByteArray sound = keyedHeader() + longItem("1.00", "0200", encode(name)) + trailer("0", "1.00");
    EXPECT_EQ(readFile(&baimpcie, sound).lines.at(0).nazev, name);
    const QString text = decode(sound);
    // The same text as UTF-16, two bytes to a character, taken from memory as it lies. The line
    // types are then no longer two plain digits followed by a comma, so no line is recognised.
    const QByteArray wide(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_TRUE(readFile(&baimpcie, wide).lines.empty());
}

TEST(CommaSeparated, NoCutFileIsSaved) {
    // Both files are sound when whole, with totals that match their items, so it is the cut that
    // must make the check refuse them.
    expectNoCutFileIsSaved(&baimpcie, soundKeyed);
    expectNoCutFileIsSaved(&baimpcii,
                           numberedHeader + numberedItem("1400.00", "2", "03012026") +
                               numberedItem("500.00", "1", "03012026"),
                           true);
}

TEST(CommaSeparated, RandomBytesAreNotSaved) {
    expectRandomBytesAreNotSaved(&baimpcie, keyedHeader());
    expectRandomBytesAreNotSaved(&baimpcii, numberedHeader);
}

} // namespace
} // namespace tavelorn::bank
