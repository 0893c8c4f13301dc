/*
 * Feeds XML statements, whole, altered or cut short, to baimrfxml and checks the rows, the
 * figures, the messages told and the result. Most tests start from one good statement of three
 * transactions and change it by replacing bytes, so the expected totals go back to the same sums:
 * credit 1,234.56 - 50.00 = 1,184.56 and debit 500.00. Result 0 means the file was read and 11
 * that it was refused. A statement of another account is neither: it gives result 0 with message
 * 12 and no rows.
 */
#include "bank/import/xml.h"
#include "bank/xml_statement.h"
#include "platform/values/code_page.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

using namespace xml;

// An amount without a decimal point is in hundredths: 123456 is 1,234.56, 50000 is 500.00 and
// -5000 is -50.00.
const QByteArray transactions =
    transaction({{"TRNTYPE", "CREDIT"},
                 {"DTPOSTED", "20260115"},
                 {"DTAVAIL", "20260114120000"},
                 {"TRNAMT", "123456"},
                 {"FITID", "1"},
                 {"NAME", "ALFA &amp; syn "},
                 {"BANKID", "0100"},
                 {"ACCTID", "1234567"},
                 {"ACCTKEY", "19"},
                 {"TRNVASYM", "2026001"},
                 {"TRNCOSYM", "0308"},
                 {"TRNSPSYM", "77"}}) +
    // Without a name, a variable symbol and a bank code, and with the counter-account written whole.
    transaction({{"TRNTYPE", "DEBIT"},
                 {"DTPOSTED", "20260115"},
                 {"DTAVAIL", "20260115"},
                 {"TRNAMT", "50000"},
                 {"ACCTID", "0000430000987654"}}) +
    // A reversal of a credit.
    transaction(
        {{"TRNTYPE", "CREDIT"}, {"DTPOSTED", "20260115"}, {"TRNAMT", "-5000"}, {"NAME", encode(u"zpět")}});

// Must stay below transactions, from which it is built: globals of one file are initialized in the
// order in which they are written.
const QByteArray statement = document(statementOf(transactions));

Reading readXml(const QByteArray& file, const BankUnit& unit = testUnit()) {
    return readFile(&baimrfxml, file, unit);
}

// Lets one comparison cover the prefix, the number and the bank code of a counter-account.
struct Account {
    qint64 prefix, number, bankCode;
    bool operator==(const Account&) const = default;
};

Account counterAccount(const StatementLine& line) {
    return {line.cucet1, line.cucet2, line.cucet3};
}

TEST(XmlStatement, TransactionsComeFieldByFieldWithTheFigures) {
    const Reading read = readXml(statement);
    ASSERT_EQ(read.result, 0);
    EXPECT_TRUE(read.told.empty());
    // An assertion that ends the test, because the rows are indexed below.
    ASSERT_EQ(read.lines.size(), 3u);

    const StatementLine& alfa = read.lines[0];
    EXPECT_TRUE(alfa.ucstr);
    EXPECT_EQ(alfa.devcastka, Decimal::fromScaled(123456, 2));
    EXPECT_EQ(alfa.vystdat, Date(2026, 1, 15));
    // DTAVAIL carries a time after the date, 20260114120000; only the day is kept, and it serves
    // as the rate date too.
    EXPECT_EQ(alfa.phdat, Date(2026, 1, 14));
    EXPECT_EQ(alfa.rateDate, Date(2026, 1, 14));
    EXPECT_EQ(alfa.nazev, "ALFA &amp; syn "); // as written: no entity decoding, no trimming
    // Here ACCTKEY gives the prefix and ACCTID the number alone; the code 0100 is kept as the
    // number 100.
    EXPECT_EQ(counterAccount(alfa), (Account{19, 1234567, 100}));
    EXPECT_EQ(alfa.vsymbol, "2026001");
    EXPECT_EQ(alfa.ksymbol, "0308");
    EXPECT_EQ(alfa.ssymbol, "77");
    EXPECT_EQ(alfa.vypno, 0);
    EXPECT_EQ(alfa.doklno, "");

    // Nothing of a transaction passes to the next one: a stale symbol or account would pair it with another
    // partner's document.
    const StatementLine& paid = read.lines[1];
    EXPECT_FALSE(paid.ucstr);
    // A debit keeps its amount positive; the direction is told by ucstr alone.
    EXPECT_EQ(paid.devcastka, 500);
    EXPECT_EQ(paid.nazev, "");
    EXPECT_EQ(paid.vsymbol, "");
    EXPECT_EQ(paid.ksymbol, "");
    EXPECT_EQ(paid.ssymbol, "");
    // With no ACCTKEY the sixteen digits are split into 000043 and 0000987654, and with no BANKID
    // the bank code is 800, the same as that of the own account.
    EXPECT_EQ(counterAccount(paid), (Account{43, 987654, 800}));
    EXPECT_EQ(paid.phdat, Date(2026, 1, 15));

    // A reversed credit stays a credit with a negative amount, so it lowers the credit total and
    // leaves the debit total alone.
    const StatementLine& reversal = read.lines[2];
    EXPECT_TRUE(reversal.ucstr);
    EXPECT_EQ(reversal.devcastka, -50);
    EXPECT_EQ(reversal.nazev, QString::fromUtf8("zpět"));
    // This transaction has no DTAVAIL, so the unit's working date stands in for it.
    EXPECT_EQ(reversal.phdat, testUnit().workingDate);
    EXPECT_EQ(counterAccount(reversal), (Account{0, 0, 800}));

    const StatementFigures& figures = read.figures;
    // Taken from the unit, not from the file: DTSTART only decides whether the date is filled in
    // at all.
    EXPECT_EQ(figures.previousDate, testUnit().lastStatement);
    EXPECT_EQ(figures.opening, 10000);
    EXPECT_EQ(figures.closing, Decimal::fromScaled(1068456, 2));
    // 1,234.56 - 50.00 = 1,184.56; with the debit of 500.00 this leads from 10,000.00 to the
    // closing 10,684.56.
    EXPECT_EQ(figures.credit, Decimal::fromScaled(118456, 2));
    EXPECT_EQ(figures.debit, 500);
    EXPECT_EQ(figures.statementDate, Date());
}

// The account is compared by its parts: the last ten digits are the number and those before them
// the prefix, so 0000192000145399 is 19 and 2000145399. Leading zeros or a space between the parts
// change nothing, while 2000145399 alone lacks the prefix and is another account, as is the right
// number under the code 0100.
TEST(XmlStatement, TheOwnAccountIsComparedHoweverItIsWritten) {
    BankUnit unprefixed = testUnit();
    unprefixed.prefix = 0;
    unprefixed.number = 1234567890;
    struct Case {
        QByteArray account, bankCode;
        BankUnit unit;
        bool own;
    };
    const Case cases[] = {
        {"0000192000145399", "0800", testUnit(), true},  {"19 2000145399", "0800", testUnit(), true},
        {"192000145399", "800", testUnit(), true},       {"0000192000145399", "0100", testUnit(), false},
        {"0000182000145399", "0800", testUnit(), false}, {"2000145399", "0800", testUnit(), false},
        {"1234567890", "0800", unprefixed, true},        {"0000001234567890", "0800", unprefixed, true},
        {"9876543210", "0800", unprefixed, false},       {"12345678901234567", "0800", unprefixed, false},
    };
    for (const Case& c : cases) {
        const Reading read =
            readXml(document(statementOf(transactions, accountBlock(c.account, c.bankCode))), c.unit);
        EXPECT_EQ(read.result, 0) << c.account.data();
        EXPECT_EQ(read.lines.size(), c.own ? 3u : 0u) << c.account.data();
        EXPECT_EQ(read.told, c.own ? QList<int>{} : QList<int>{12}) << c.account.data();
    }
}

TEST(XmlStatement, AStatementOfAnotherAccountLeavesNoRowAtAll) {
    // Not even of the statement before it, whose totals would match and pass the check alone.
    const Reading read = readXml(
        document(statementOf(transactions) + statementOf(transactions, accountBlock("0000192000145398"))));
    // The first statement is the unit's own and complete; the second, one digit off, takes the
    // rows of both away.
    EXPECT_EQ(read.result, 0);
    EXPECT_EQ(read.told, QList<int>{12});
    EXPECT_TRUE(read.lines.empty());
    // The totals have to go with the rows: the first statement alone would have left 1,184.56 and
    // 500.00 here.
    EXPECT_EQ(read.figures.credit, 0);
    EXPECT_EQ(read.figures.debit, 0);
}

TEST(XmlStatement, TwoStatementsFollowOnTheUnitWithTheFirstAndEndWithTheLast) {
    // Each statement: + 1,234.56 - 50.00 - 500.00 = + 684.56.
    const auto file = [](const QByteArray& secondOpening) {
        // Only the opening balance of the second statement varies; its closing one stays 10,684.56
        // + 684.56 = 11,369.12.
        return document(statementOf(transactions) +
                        statementOf(transactions, accountBlock(), secondOpening, "11369.12"));
    };
    const Reading read = readXml(file("10684.56"));
    ASSERT_EQ(read.result, 0);
    EXPECT_EQ(read.lines.size(), 6u);
    // The opening balance is the first statement's and the closing one the second's, while the
    // totals run over both: 10,000.00 + 2 x 1,184.56 - 2 x 500.00 = 11,369.12.
    EXPECT_EQ(read.figures.opening, 10000);
    EXPECT_EQ(read.figures.closing, Decimal::fromScaled(1136912, 2));
    EXPECT_EQ(read.figures.credit, Decimal::fromScaled(236912, 2));
    EXPECT_EQ(read.figures.debit, 1000);
    EXPECT_TRUE(frameWouldSave(read));

    // 10,700.00 does not follow on 10,684.56, so the whole file is refused, the rows of the first
    // statement included.
    const Reading gap = readXml(file("10700.00"));
    EXPECT_EQ(gap.result, 11);
    EXPECT_TRUE(gap.lines.empty());
    // The statements are counted from 1 in the message, and a non-breaking space parts the
    // thousands.
    EXPECT_EQ(gap.refusal,
              "počáteční zůstatek 2. výpisu v souboru (10\u00A0700,00) nenavazuje na konečný zůstatek "
              "výpisu před ním (10\u00A0684,56)");
}

TEST(XmlStatement, TagsAndValues) {
    struct Case {
        QByteArray element;
        std::function<void(const StatementLine&, const StatementFigures&)> check;
    };
    // Each element is the only one of its transaction, so a tag that is not recognized shows as
    // the field's default. Tag names are matched by case and without attributes, the type by its
    // beginning only, and a value that cannot be read gives 0 or a null date without refusing the
    // file.
    const Case cases[] = {
        {element("TRNAMT", "12345"),
         [](auto& line, auto&) { EXPECT_EQ(line.devcastka, Decimal::fromScaled(12345, 2)); }},
        // A decimal point gives the amount as it is written, as it does for the balances.
        {element("TRNAMT", " 12345.67"),
         [](auto& line, auto&) { EXPECT_EQ(line.devcastka, Decimal::fromScaled(1234567, 2)); }},
        {element("TRNAMT", "123.45"),
         [](auto& line, auto&) { EXPECT_EQ(line.devcastka, Decimal::fromScaled(12345, 2)); }},
        {element("TRNAMT", "-0.5"), [](auto& line, auto&) { EXPECT_EQ(line.devcastka, -0.50_d); }},
        {element("TRNAMT", "x1"), [](auto& line, auto&) { EXPECT_EQ(line.devcastka, 0); }},
        {element("TRNTYPE", "CREDITX"), [](auto& line, auto&) { EXPECT_TRUE(line.ucstr); }},
        {element("TRNTYPE", "credit"), [](auto& line, auto&) { EXPECT_FALSE(line.ucstr); }},
        {element("DTPOSTED", "20260231"), [](auto& line, auto&) { EXPECT_EQ(line.vystdat, Date()); }},
        {element("NAME", "A<B"), [](auto& line, auto&) { EXPECT_EQ(line.nazev, "A<B"); }},
        {element("name", "A"), [](auto& line, auto&) { EXPECT_EQ(line.nazev, ""); }},
        {"<NAME id=\"1\">A</NAME>", [](auto& line, auto&) { EXPECT_EQ(line.nazev, ""); }},
        {element("TRNVASYM", encode(u"č. 12")),
         [](auto& line, auto&) { EXPECT_EQ(line.vsymbol, QString::fromUtf8("č. 12")); }},
    };
    for (const Case& c : cases) {
        // The default balances do not fit a single transaction, yet the result is 0: the reading
        // itself does not compare them with the rows.
        const Reading read = readXml(document(statementOf("<STMTTRN>" + c.element + "</STMTTRN>")));
        ASSERT_EQ(read.result, 0) << c.element.data();
        ASSERT_EQ(read.lines.size(), 1u) << c.element.data();
        c.check(read.lines[0], read.figures);
    }

    // A balance is read up to the first character that does not fit, so 1000,50 gives 1000; with
    // no digit before the point, .5 gives 0. A leading space does no harm.
    const std::pair<QByteArray, Decimal> balances[] = {
        {"1000.50", Decimal::fromScaled(100050, 2)}, {" -7", -7}, {"1000,50", 1000}, {"", 0}, {".5", 0}};
    for (const auto& [value, opening] : balances) {
        QByteArray file = statement;
        // The text searched for must equal what statementOf() writes by default, or nothing would
        // be replaced.
        file.replace(element("BALOPEN", "10000.00"), element("BALOPEN", value));
        EXPECT_EQ(readXml(file).figures.opening, opening) << value.data();
    }
}

TEST(XmlStatement, WithoutAStartDateThePreviousStatementIsNotNamed) {
    QByteArray file = statement;
    file.replace(element("DTSTART", "20260114"), "");
    EXPECT_EQ(readXml(file).figures.previousDate, Date());
}

TEST(XmlStatement, TheFormatIsTheXmlDeclarationAndThenOfx) {
    // Cuts off the declaration with its line break, so that each start below takes its place
    // directly before the OFX tag.
    const QByteArray body = statement.mid(statement.indexOf("<OFX>"));
    for (const QByteArray& start : {QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>"),
                                    QByteArray("<?xml version=\"1.0\"?><!-- vypis -->"),
                                    QByteArray("<?xml version=\"1.0\"?><?xml-stylesheet href=\"a\"?>"),
                                    QByteArray("<?XML version=\"1.0\"?>"), QByteArray("")})
        EXPECT_EQ(readXml(start + body).result, 11) << start.data();
    QByteArray lower = statement;
    lower.replace("<OFX>", "<ofx>");
    EXPECT_EQ(readXml(lower).result, 11);
    EXPECT_EQ(readXml("<?xml").result, 11);
}

TEST(XmlStatement, ADocumentCutShortOrMisbuiltIsNotAStatement) {
    // The totals are the sums of the rows read, so a statement that lost its last lines would pass the check.
    const qsizetype end = statement.indexOf("</OFX>") + 6;
    // Tries every length from the empty file to one byte short of the end of the closing OFX tag.
    // A cut may still give result 0, but then it must bring no rows.
    for (qsizetype length = 0; length < end; ++length) {
        const Reading read = readXml(statement.left(length));
        EXPECT_TRUE(read.result == 11 || (read.result == 0 && read.lines.empty())) << "cut at " << length;
    }
    // The line break after the closing OFX tag is not needed.
    EXPECT_EQ(readXml(statement.left(end)).result, 0);

    // Without the closing tags the second transaction opens inside the first.
    QByteArray nested = statement;
    nested.replace("</STMTTRN>", "");
    EXPECT_EQ(readXml(nested).result, 11);
    QByteArray huge = statement;
    // The digits stand both in the first amount and at the start of the account 1234567, so both
    // grow; the file is refused rather than read with a cut or wrapped number.
    huge.replace("123456", QByteArray(30, '9'));
    EXPECT_EQ(readXml(huge).result, 11);
    // Starts again from the good statement, so that the balance is the only thing out of range.
    huge = statement;
    huge.replace("10000.00", QByteArray(40, '9'));
    EXPECT_EQ(readXml(huge).result, 11);

    // A closing tag without its opening one repeats no transaction.
    QByteArray stray = statement;
    stray.replace("</STMTTRN>", "</STMTTRN></STMTTRN>");
    EXPECT_EQ(readXml(stray).lines.size(), 3u);
}

TEST(XmlStatement, DamagedDocumentsAreNeverTakenForAWholeStatement) {
    expectNoCutFileIsSaved(&baimrfxml, statement);
    expectRandomBytesAreNotSaved(&baimrfxml, "<?xml version=\"1.0\"?><OFX>");
}

TEST(XmlStatement, RandomTagsAreNoStatement) {
    // The fixed seed gives the same hundred files on every run, so a failure can be repeated.
    std::mt19937 random(18121);
    for (int file = 0; file < 100; ++file) {
        QByteArray bytes(int(random() % 3000), '\0');
        // 42 is the length of the character set without its terminating null and must change with
        // it.
        for (char& byte : bytes)
            byte = "<>/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \r\n"[random() % 42];
        // Every second file has a declaration and the OFX tag in front, so that the noise lies
        // inside the document; the others are noise alone.
        const QByteArray start = file % 2 ? "<?xml?><OFX>" : "";
        const Reading read = readXml(start + bytes);
        EXPECT_TRUE(read.result == 11 || (read.result == 0 && bytes.contains("</OFX>")));
    }
}

// The bar moves on as the tags are read, not only at the end: at least once for every opening tag after the
// two that open the file.
TEST(XmlStatement, TheProgressMovesAfterEachTag) {
    const Reading read = readXml(statement);
    ASSERT_EQ(read.result, 0);
    // The positions are compared with the length in bytes below, so both must be on the same
    // scale.
    ASSERT_EQ(read.size, statement.size());
    // Positions at the very start and the very end are left out, as they would be there even if
    // the bar jumped once.
    QList<qint64> inside;
    for (const qint64 at : read.positions)
        if (at > 0 && at < statement.size())
            inside.append(at);
    // A value and the tag that closes it are read as one; every opening tag is a step of its own.
    const qsizetype opening = statement.count('<') - statement.count("</");
    EXPECT_GE(inside.size() + 1, opening - 2) << "one move per tag";
}

} // namespace
} // namespace tavelorn::bank
