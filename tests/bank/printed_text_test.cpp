#include "bank/import/printed_text.h"
#include "bank/printed_statement.h"
#include "platform/values/code_page.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

using namespace printed;

const QByteArray alfaItem = itemLine("ALFA s.r.o.", "000000-0001234 567/0100", "1 234,56") +
                            symbolLine("2026001", "A1", "0308", "(77)");
const QByteArray paidItem =
    itemLine(nullptr, "-0012345 678/0300", "500,00-") + symbolLine(nullptr, "B2", "0558", "");
const QByteArray items = alfaItem + paidItem +
                         itemLine("Beta, Gama a spol.", "000043-0000987 654/2010", "12,00 CZK") +
                         symbolLine("31", "C3", "", "");

const QByteArray statement = head() + items + totals("1 246,56", "500,00-", "10 746,56");

Reading readPrinted(const QByteArray& file, const BankUnit& unit = testUnit()) {
    return readFile(&baimpobm, file, unit);
}

TEST(PrintedStatement, ItemsComeFieldByFieldWithTheHeadAndTheTotals) {
    const Reading read = readPrinted(statement);
    ASSERT_EQ(read.result, 0);
    EXPECT_TRUE(read.told.empty());
    // The head's number and date on every item; a name, a symbol and an account where the item prints them.
    EXPECT_EQ(
        describe(read.lines),
        (QStringList{"A1|15|15.01.2026|15.01.2026|15.01.2026|1234.56|credit|0-1234567/100|2026001|0308|77|"
                     "ALFA s.r.o.|",
                     "B2|15|15.01.2026|15.01.2026|15.01.2026|500.00|debit|0-12345678/300||0558|||",
                     "C3|15|15.01.2026|15.01.2026|15.01.2026|12.00|credit|43-987654/2010|31|||"
                     "Beta, Gama a spol.|"}));
    EXPECT_EQ(describe(read.figures), "31.12.2025|10000.00|10746.56|500.00|1246.56|");
    EXPECT_TRUE(frameWouldSave(read));
}

TEST(PrintedStatement, AStatementOverTwoPagesGivesTheItemsOfBoth) {
    const QByteArray file = head() + items + "\f\r\n" + head("16", "11 234,56") +
                            itemLine(nullptr, "-0000001 000/0100", "1,00") + symbolLine("9", "D4", "", "") +
                            totals("1 247,56", "500,00-", "10 747,56");
    const Reading read = readPrinted(file);
    ASSERT_EQ(read.result, 0);
    ASSERT_EQ(read.lines.size(), 4u);
    EXPECT_EQ(read.lines[2].vypno, 15);
    EXPECT_EQ(read.lines[3].vypno, 16);
    EXPECT_EQ(read.lines[3].devcastka, 1);
    // The page's head is read again, and its balance stands.
    EXPECT_EQ(read.figures.opening, Decimal::fromScaled(1123456, 2));
}

TEST(PrintedStatement, AStatementOfAnotherAccountGivesNoRow) {
    for (const char* account :
         {"000019-2000145 398/0800", "000000-2000145 399/0800", "000019-2000145 399/0100"}) {
        const Reading read = readPrinted(head("15", "10 000,00", account) + items + totals("1", "2", "3"));
        EXPECT_EQ(read.result, 0) << account;
        EXPECT_EQ(read.told, QList<int>{12}) << account;
        EXPECT_TRUE(read.lines.empty()) << account;
    }
}

TEST(PrintedStatement, TheHeadIsLookedForInTheFirst27Lines) {
    QByteArray filler;
    for (int line = 0; line < 25; ++line)
        filler += "\r\n";
    EXPECT_EQ(readPrinted(filler + statement).result, 0);           // the caption on the 27th line
    EXPECT_EQ(readPrinted("\r\n" + filler + statement).result, 11); // on the 28th
    EXPECT_EQ(readPrinted("").result, 11);
    EXPECT_EQ(readPrinted(items + totals("1", "2", "3")).result, 11);
}

TEST(PrintedStatement, HeadFields) {
    // No blank after the colon: the number is read from its second digit.
    QByteArray file = statement;
    file.replace("Vypis   : 15", "Vypis   :15");
    EXPECT_EQ(readPrinted(file).lines[0].vypno, 5);
    // The previous statement's date stands in ten characters after the caption, a colon at their end dropped.
    file = statement;
    file.replace("Stav ze dne 31.12.25:", "Stav ze dne 31.12.05:");
    EXPECT_EQ(readPrinted(file).figures.previousDate, Date(2005, 12, 31));
    file.replace("Stav ze dne 31.12.05:", "Stav ze dne 31.02.05:");
    EXPECT_EQ(readPrinted(file).figures.previousDate, Date());
}

TEST(PrintedStatement, PrintedAmounts) {
    struct Case {
        const char* printed;
        Decimal amount;
        bool credit;
    };
    const Case cases[] = {
        {"1 234,56", Decimal::fromScaled(123456, 2), true},
        {"1 234,56-", Decimal::fromScaled(123456, 2), false},
        {"1,234.56", Decimal::fromScaled(123456, 2), true},
        {"1 234 567,89-", Decimal::fromScaled(123456789, 2), false},
        {"0,05 CZK", Decimal::fromScaled(5, 2), true},
        {"12,30- Kc", Decimal::fromScaled(1230, 2), false},
        {"bez castky", 0, true},
    };
    for (const Case& c : cases) {
        const Reading read = readPrinted(head() + itemLine("ALFA", "000000-0001234 567/0100", c.printed) +
                                         symbolLine("1", "A", "", "") + totals("0", "0", "0"));
        ASSERT_EQ(read.lines.size(), 1u) << c.printed;
        EXPECT_EQ(read.lines[0].devcastka, c.amount) << c.printed;
        EXPECT_EQ(read.lines[0].ucstr, c.credit) << c.printed;
    }
}

TEST(PrintedStatement, ClosingBlocks) {
    const Reading debitOnly = readPrinted(head() + items + totals(nullptr, "500,00-", "9 500,00"));
    EXPECT_EQ(debitOnly.figures.credit, 0);
    EXPECT_EQ(debitOnly.figures.debit, 500);
    EXPECT_EQ(debitOnly.figures.closing, 9500);

    // Without the line of dots the items run to the end, and the totals stay as they began.
    const Reading noTotals = readPrinted(head() + items);
    EXPECT_EQ(noTotals.result, 0);
    EXPECT_EQ(noTotals.lines.size(), 3u);
    EXPECT_EQ(noTotals.figures.credit, 0);
    EXPECT_EQ(noTotals.figures.debit, 0);
    EXPECT_EQ(noTotals.figures.closing, 0);
    EXPECT_FALSE(frameWouldSave(noTotals));
}

TEST(PrintedStatement, AFileThatEndsInsideAHeadIsNotAStatement) {
    const QByteArray whole = head();
    EXPECT_EQ(readPrinted(whole.left(whole.indexOf("Stav ze dne"))).result, 11);
    EXPECT_EQ(readPrinted(whole.left(whole.indexOf("Dne:"))).result, 11);
    // A page whose head does not come: the rows read stay, but the result refuses them.
    EXPECT_EQ(readPrinted(head() + items + "\f\r\n" + items).result, 11);
}

TEST(PrintedStatement, DamagedFilesAreNeverTakenForAWholeStatement) {
    expectNoCutFileIsSaved(&baimpobm, statement);
    expectNoCutFileIsSaved(&baimpobm, head() + alfaItem + "\f\r\n" + head() + paidItem +
                                          totals("1 234,56", "500,00-", "10 734,56"));
    expectRandomBytesAreNotSaved(&baimpobm, head());

    // A line longer than a read comes in two pieces, and the items fall out of step.
    QByteArray overlong = statement;
    overlong.insert(overlong.indexOf("-0012345"), QByteArray(300, ' '));
    const Reading read = readPrinted(overlong);
    EXPECT_EQ(read.result, 0);
    EXPECT_FALSE(frameWouldSave(read));
}

TEST(PrintedStatement, BytesAreTakenAsTheyStand) {
    // Code page 1250 as the bank writes it; in another code page the name comes as its bytes, the rest alike.
    const QString name = QString::fromUtf8("Žluťoučký kůň");
    for (const QByteArray& bytes : {encode(name), name.toUtf8()}) {
        const Reading read =
            readPrinted(head() + itemLine(bytes.constData(), "000000-0001234 567/0100", "5,00") +
                        symbolLine("1", "A", "", "") + totals("5,00", nullptr, "10 005,00"));
        ASSERT_EQ(read.lines.size(), 1u);
        EXPECT_EQ(read.lines[0].nazev, decode(bytes).trimmed());
        EXPECT_EQ(read.lines[0].devcastka, 5);
        EXPECT_TRUE(frameWouldSave(read));
    }
}

TEST(PrintedStatement, NumbersAreTheLeadingDigitsOfAPiece) {
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"  15 ze dne", 15},
        {"-0042x", -42},
        {"+7", 7},
        {"x15", 0},
        {"", 0},
        {"- 5", 0},
        {"000000000000000000000123", 123},
        {"999999999999999999", 999999999999999999},
        {"1000000000000000000", {}},
    };
    for (const auto& [piece, number] : cases)
        EXPECT_EQ(leadingWhole(piece), number) << piece;
}

} // namespace
} // namespace tavelorn::bank
