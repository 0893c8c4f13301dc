/*
 * Builds small statements in memory and reads them through readFile, then compares the returned
 * lines, figures and told codes with values worked out by hand. Two layouts are covered. In the
 * keyed one a "01" record opens the statement, "02" records carry the items and an "03" record
 * closes it with the closing balance and the sums. In the numbered one a single "1" record holds
 * both balances and the sums, and the items follow it. Record order matters in both, since an item
 * belongs to the header before it.
 */
#include "bank/comma_lines.h"
#include "bank/import/comma_separated.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

// The comma-separated statements field by field: the side code, the counter-account, the symbols as written,
// the line ends and the account that a statement or a line belongs to.

namespace tavelorn::bank {
namespace {

using comma::line;

// The keyed layout writes the unit's account with its prefix; the numbered headers below name the
// same unit as 2000145399 alone.
const QByteArray key = "19-2000145399";

// Fields are given by their position in the record, counted from 1. The opening balance is fixed
// at +10000.00.
QByteArray keyedHeader(QByteArray account = key) {
    return line(7, {{1, "01"}, {2, account}, {4, "02/01/2026"}, {5, "7"}, {6, "10000.00"}, {7, "+"}});
}

// The amount is 10.00 without a sign, so the side code alone decides between credit and debit. The
// account is repeated in the item and is checked apart from the header's.
QByteArray keyedItem(QByteArray side, QByteArray counter = "", QByteArray symbol = "2026001",
                     QByteArray account = key) {
    return line(25, {{1, "02"},
                     {4, account},
                     {5, counter},
                     {8, "10.00"},
                     {15, side},
                     {20, "TX-1"},
                     {22, symbol},
                     {25, "Alfa"}});
}

// The closing balance stays 10000.00 whatever sums are passed, so a test that looks at the closing
// balance has to write its own trailer.
QByteArray keyedTrailer(QByteArray debit = "0", QByteArray credit = "0") {
    return line(8, {{1, "03"}, {3, "10000.00"}, {4, "+"}, {7, debit}, {8, credit}});
}

// Both signs are fixed to plus and the debit sum to 0; a test of negative balances has to write
// the record out itself.
QByteArray numberedHeader(QByteArray account, QByteArray opening, QByteArray closing, QByteArray credit) {
    return line(14, {{1, "1"},
                     {2, account},
                     {5, "02012026"},
                     {6, "7"},
                     {7, opening},
                     {8, "+"},
                     {9, closing},
                     {10, "+"},
                     {11, "0"},
                     {13, credit}});
}

TEST(CommaSeparatedFields, TheSideCodeOfEachLayout) {
    // The first layout credits a code that begins "02", the second one that begins "2"; all else is a debit.
    const std::pair<QByteArray, bool> keyed[] = {{"02", true},  {"0299", true}, {"2", false},
                                                 {"12", false}, {"01", false},  {"", false}};
    // The code is compared as text, not as a number: "02" is a credit here and a debit in the
    // second layout, while "2" is the reverse. An empty code is a debit in both.
    for (const auto& [side, credit] : keyed) {
        // The trailer's sums stay at 0 although the item is 10.00; the file still reads as
        // FileRead.
        const Reading reading = readFile(&baimpcie, keyedHeader() + keyedItem(side) + keyedTrailer());
        ASSERT_EQ(reading.result, FileRead) << side.data();
        ASSERT_EQ(reading.lines.size(), 1u) << side.data();
        EXPECT_EQ(reading.lines[0].ucstr, credit) << side.data();
        // The amount stays positive for a debit as well; only ucstr tells the direction.
        EXPECT_EQ(reading.lines[0].devcastka, 10) << side.data();
    }
    const std::pair<QByteArray, bool> numbered[] = {
        {"2", true}, {"20", true}, {"02", false}, {"1", false}, {"", false}};
    for (const auto& [side, credit] : numbered) {
        const Reading reading = readFile(
            &baimpcii, numberedHeader("2000145399", "10000.00", "10000.00", "0") +
                           comma::numberedItem({.amount = "10.00", .side = side, .date = "03012026"}));
        ASSERT_EQ(reading.result, FileRead) << side.data();
        ASSERT_EQ(reading.lines.size(), 1u) << side.data();
        EXPECT_EQ(reading.lines[0].ucstr, credit) << side.data();
    }
}

TEST(CommaSeparatedFields, TheCounterAccountIsSixteenDigitsPaddedAndCutSixAndTen) {
    struct Case {
        QByteArray counter;
        qint64 prefix, number;
    };
    // 1234561234567890: prefix 123456, number 1234567890; 123 padded: 0000000000000123; none: zeros. The bank
    // code is the unit's, which the layout does not give.
    for (const Case& c : {Case{"1234561234567890", 123456, 1234567890}, Case{"123", 0, 123},
                          Case{"0000190000123456", 19, 123456}, Case{"", 0, 0}}) {
        // The counter-account is cut by position: 0000190000123456 splits into 000019 and
        // 0000123456, stored as 19 and 123456.
        const Reading reading =
            readFile(&baimpcie, keyedHeader() + keyedItem("02", c.counter) + keyedTrailer("0", "10.00"));
        ASSERT_EQ(reading.lines.size(), 1u) << c.counter.data();
        const StatementLine& row = reading.lines[0];
        EXPECT_EQ(std::tuple(row.cucet1, row.cucet2, row.cucet3), std::tuple(c.prefix, c.number, 800))
            << c.counter.data();
    }
}

TEST(CommaSeparatedFields, TheFirstLayoutKeepsTheVariableSymbolAsWritten) {
    // Read through baimpoci, which takes the same keyed records. The second layout would store
    // this symbol as "42".
    const Reading reading =
        readFile(&baimpoci, keyedHeader() + keyedItem("02", "", "0000000042") + keyedTrailer("0", "10.00"));
    ASSERT_EQ(reading.lines.size(), 1u);
    EXPECT_EQ(reading.lines[0].vsymbol, "0000000042");
}

TEST(CommaSeparatedFields, ALineEndsAtCrLfOrAtABareCrOrLf) {
    // One credit and one debit, so that both lines and both sums are there to compare.
    const QByteArray crlf =
        keyedHeader() + keyedItem("02") + keyedItem("01") + keyedTrailer("10.00", "10.00");
    const Reading sound = readFile(&baimpcie, crlf);
    // Without this check two empty readings would compare as equal below.
    ASSERT_EQ(sound.lines.size(), 2u);
    for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r")}) {
        // replace changes the array it is called on, hence the copy; crlf has to stay whole for
        // the next pass.
        const Reading reading = readFile(&baimpcie, QByteArray(crlf).replace("\r\n", end));
        ASSERT_EQ(reading.result, FileRead) << int(end[0]);
        EXPECT_EQ(describe(reading.lines), describe(sound.lines)) << int(end[0]);
        EXPECT_EQ(describe(reading.figures), describe(sound.figures)) << int(end[0]);
        EXPECT_TRUE(reading.told.isEmpty());
    }
}

TEST(CommaSeparatedFields, TheSecondLayoutDropsAtMostTenLeadingZerosOfTheVariableSymbol) {
    // Ten zeros and 42 give "42"; with eleven zeros one is left, "042"; thirteen zeros leave
    // three.
    const std::pair<QByteArray, QString> symbols[] = {{"42", "42"},
                                                      {"0000000042", "42"},
                                                      {"000000000042", "42"},
                                                      {"0000000000042", "042"},
                                                      {"0000000000000", "000"},
                                                      {"", ""}};
    for (const auto& [written, stored] : symbols) {
        const Reading reading =
            readFile(&baimpcii, numberedHeader("2000145399", "10000.00", "10010.00", "10.00") +
                                    comma::numberedItem({.amount = "10.00", .side = "2", .symbol = written}));
        ASSERT_EQ(reading.lines.size(), 1u) << written.data();
        EXPECT_EQ(reading.lines[0].vsymbol, stored) << written.data();
    }
}

TEST(CommaSeparatedFields, TheClosingBalanceTakesItsSign) {
    // A missing sign counts as plus.
    const std::pair<QByteArray, Decimal> signs[] = {{"-", -50}, {"+", 50}, {"", 50}};
    for (const auto& [sign, closing] : signs) {
        // The balances need not add up for the file to be read: 10000.00 and a credit of 10.00
        // close here at 50 or -50.
        const Reading keyed =
            readFile(&baimpcie, keyedHeader() + keyedItem("02") +
                                    line(8, {{1, "03"}, {3, "50.00"}, {4, sign}, {8, "10.00"}}));
        ASSERT_EQ(keyed.result, FileRead) << sign.data();
        EXPECT_EQ(keyed.figures.closing, closing) << sign.data();
        const Reading numbered =
            readFile(&baimpcii, line(13, {{1, "1"},
                                          {2, "2000145399"},
                                          {5, "02012026"},
                                          {6, "7"},
                                          {7, "40.00"},
                                          {8, "-"},
                                          {9, "50.00"},
                                          {10, sign},
                                          {11, "0"},
                                          {13, "10.00"}}) +
                                    comma::numberedItem({.amount = "10.00", .side = "2"}));
        ASSERT_EQ(numbered.result, FileRead) << sign.data();
        // The opening balance has a sign of its own and stays at -40 whichever sign the closing
        // one bears.
        EXPECT_EQ(numbered.figures.opening, -40) << sign.data();
        EXPECT_EQ(numbered.figures.closing, closing) << sign.data();
    }
}

TEST(CommaSeparatedFields, TheAccountKeyMustBeTheUnitsExactly) {
    // Quotes only enclose the field; a blank more is another key.
    const Reading quoted =
        readFile(&baimpcie, keyedHeader("\"" + key + "\"") + keyedItem("02", "", "1", "\"" + key + "\"") +
                                keyedTrailer("0", "10.00"));
    EXPECT_EQ(quoted.lines.size(), 1u);
    EXPECT_TRUE(quoted.told.isEmpty());

    // The header alone turns the statement away: its item bears the right key, yet gives neither a
    // line nor a second code.
    const Reading blankInHeader =
        readFile(&baimpcie, keyedHeader(key + " ") + keyedItem("02") + keyedTrailer("0", "10.00"));
    EXPECT_TRUE(blankInHeader.lines.empty());
    EXPECT_EQ(blankInHeader.told, QList<int>{12});

    // A wrong key in an item costs that item only, told as 13 instead of 12; the next item is
    // still read.
    const Reading blankInItem = readFile(&baimpcie, keyedHeader() + keyedItem("02", "", "1", " " + key) +
                                                        keyedItem("02") + keyedTrailer("0", "10.00"));
    EXPECT_EQ(blankInItem.lines.size(), 1u);
    EXPECT_EQ(blankInItem.told, QList<int>{13});
}

TEST(CommaSeparatedFields, TheItemsOfAHeaderOfAnotherAccountArePassedOverWithoutAWord) {
    // The other account's header names 5.00 received; its item (written for the unit's own account) belongs
    // to it and is no line of the unit's. The unit's statement: 10 000.00 + 10.00 = 10 010.00.
    const QByteArray item = comma::numberedItem({.amount = "10.00", .side = "2", .date = "03012026"});
    // The same item bytes stand under both headers, so only the header before them can decide
    // whose they are.
    const Reading reading =
        readFile(&baimpcii, numberedHeader("1111111111", "500.00", "505.00", "5.00") + item +
                                numberedHeader("2000145399", "10000.00", "10010.00", "10.00") + item);
    ASSERT_EQ(reading.result, FileRead);
    // One code for the foreign header and none for its item.
    EXPECT_EQ(reading.told, QList<int>{12});
    ASSERT_EQ(reading.lines.size(), 1u);
    EXPECT_EQ(reading.lines[0].devcastka, 10);
    EXPECT_EQ(describe(reading.figures), "31.12.2025|10000.00|10010.00|0.00|10.00|");

    // So in the first layout: the other account's statement with an item of the unit's key and its trailer,
    // then the unit's statement of one credit of 10.00.
    const Reading keyed =
        readFile(&baimpcie, keyedHeader("19-1111111111") + keyedItem("02") + keyedTrailer("0", "5.00") +
                                keyedHeader() + keyedItem("02") + keyedTrailer("0", "10.00"));
    ASSERT_EQ(keyed.result, FileRead);
    EXPECT_EQ(keyed.told, QList<int>{12});
    EXPECT_EQ(keyed.lines.size(), 1u);
    // The sum is 10, neither 5 nor 15: the foreign trailer is passed over with its items, and
    // reading resumes at the unit's own header.
    EXPECT_EQ(keyed.figures.credit, 10);
}

} // namespace
} // namespace tavelorn::bank
