/*
 * Feeds MT940 statements built in memory to two readers and compares the rows, figures and
 * messages they give. baimpcso takes the turnover lines alone, while baimpsta expects an envelope
 * before the statement and also reads the names, symbols and counter-accounts that follow a
 * turnover. Two builders wrap turnover lines in a head and a closing balance, and the sound
 * statements made with them serve several tests, whole or cut short. The last test looks readers
 * up by the import name of a unit.
 */
#include "bank/import/comma_separated.h"
#include "bank/import/mt940.h"
#include "bank/import/readers.h"
#include "bank/reader_run.h"
#include "statement_reading.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

// Statements that take the turnover lines alone.

QByteArray turnoverStatement(QByteArray turnovers, QByteArray account = "0800/2000145399",
                             QByteArray opening = "C251231CZK10000,00", QByteArray number = ":28C:7/1",
                             QByteArray closing = "C260104CZK10499,50") {
    // The default balances fit soundTurnovers: 10 000.00 - 100.50 + 600.00 = 10 499.50. A test
    // that needs balances to follow from one statement to the next must pass its own.
    return linesOf({":20:STMT", ":21:NONREF", ":25:" + account, number, ":60F:" + opening}) + turnovers +
           linesOf({":62F:" + closing, "-"});
}

// The first turnover has the optional entry date 0103 after its date and the second has none. The
// :86: line leaves no trace in the rows, since this reader takes no information.
const QByteArray soundTurnovers =
    turnoverStatement(linesOf({":61:2601030103D100,50NTRFNONREF//1", ":86:Platba", ":61:260104C600,00NTRF"}));

TEST(TurnoverMessages, TurnoverLinesOnTheStatementsOwnAccount) {
    const Reading reading = readFile(&baimpcso, soundTurnovers);
    // The statement names the account without a prefix; the 19 in the expected rows comes from the
    // unit.
    ASSERT_EQ(reading.result, FileRead);
    // The rate is the one of the opening balance's date.
    EXPECT_EQ(describe(reading.lines),
              (QStringList{"|7|03.01.2026|03.01.2026|31.12.2025|100.50|debit|19-2000145399/800|||||",
                           "|7|04.01.2026|04.01.2026|31.12.2025|600.00|credit|19-2000145399/800|||||"}));
    // The figures read: date of the opening balance, opening, closing, debit total, credit total,
    // date of the closing balance.
    EXPECT_EQ(describe(reading.figures), "31.12.2025|10000.00|10499.50|100.50|600.00|04.01.2026");
    EXPECT_TRUE(reading.told.isEmpty());
    EXPECT_TRUE(frameWouldSave(reading));
}

// R or X before the letter turns the sign and keeps the side: RD100,50 is a debit of -100.50. An R
// after the letter changes nothing, so DR100,50 is a debit of 100.50. A turnover that ends after
// its mark still gives a row, with the amount 0.
TEST(TurnoverMessages, MarksGiveSideAndSign) {
    struct Case {
        QByteArray turnover;
        Decimal amount;
        bool credit;
    };
    for (const Case& c :
         {Case{":61:050103D100,50NTRF", 100.50_d, false}, Case{":61:0501030103C100,50NTRF", 100.50_d, true},
          Case{":61:050103RD100,50NTRF", -100.50_d, false}, Case{":61:050103RC100,50NTRF", -100.50_d, true},
          Case{":61:050103DR100,50NTRF", 100.50_d, false}, Case{":61:050103XD100,50NTRF", -100.50_d, false},
          Case{":61:050103XC100,50NTRF", -100.50_d, true}, Case{":61:050103D", 0, false}}) {
        // The closing balance stays at 10 499.50 whatever the turnover, and the file is still
        // read: this reader does not compare the turnovers with the balances.
        const Reading reading = readFile(&baimpcso, turnoverStatement(linesOf({c.turnover})));
        ASSERT_EQ(reading.result, FileRead) << c.turnover.data();
        ASSERT_EQ(reading.lines.size(), 1u) << c.turnover.data();
        EXPECT_EQ(reading.lines[0].vystdat, Date(2005, 1, 3));
        EXPECT_EQ(reading.lines[0].devcastka, c.amount) << c.turnover.data();
        EXPECT_EQ(reading.lines[0].ucstr, c.credit) << c.turnover.data();
    }
}

// One empty line may come before the head and the :21: line may be absent. Two empty lines, or a
// :28C: line where :21: belongs, make the file unrecognised.
TEST(TurnoverMessages, TheFormatIsKnownByItsFirstLines) {
    const QByteArray statement = turnoverStatement(linesOf({":61:260103D1,00NTRF"}));
    const QByteArray withoutRelated = QByteArray(statement).replace(":21:NONREF\r\n", "");
    EXPECT_EQ(readFile(&baimpcso, "\r\n" + withoutRelated).result, FileRead);
    EXPECT_EQ(readFile(&baimpcso, "\r\n\r\n" + statement).result, NotThisFormat);
    EXPECT_EQ(readFile(&baimpcso, QByteArray(statement).replace(":21:NONREF", ":28C:1")).result,
              NotThisFormat);
    EXPECT_EQ(readFile(&baimpcso, "").result, NotThisFormat);
    // utf16() gives two bytes for a character, hence the doubled size. Text in that encoding is
    // not recognised as a statement.
    const QString wide = QString::fromLatin1(soundTurnovers);
    EXPECT_EQ(
        readFile(&baimpcso, QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2)).result,
        NotThisFormat);
    // The temporary import lives until the end of the full expression, so the reference stays
    // valid throughout the call.
    EXPECT_EQ(baimpcso("/nonexistent/statement.sta", *std::make_unique<StatementImport>()), CannotOpen);
}

TEST(TurnoverMessages, TwoStatementsAndOneOfAnotherAccount) {
    // 3 January: 10,000 - 100 = 9,900; 5 January: 9,900 + 50 = 9,950. The file follows on the unit with
    // its first statement and ends with its last, so that the next file follows on it.
    const auto file = [](QByteArray secondOpening) {
        // The statement of the other account keeps the default balances, which fit neither
        // neighbour, so it must stay out of the chain. The third one gives its number in a :28:
        // line instead of :28C:.
        return turnoverStatement(linesOf({":61:260103D100,00NTRF"}), "0800/2000145399", "C251231CZK10000,00",
                                 ":28C:7/1", "C260103CZK9900,00") +
               turnoverStatement(linesOf({":61:260104C5,00NTRF"}), "0800/1111111111") +
               turnoverStatement(linesOf({":61:260105C50,00NTRF"}), "0800/2000145399", secondOpening,
                                 ":28:8/1", "C260105CZK9950,00");
    };
    const Reading reading = readFile(&baimpcso, file("C260103CZK9900,00"));
    ASSERT_EQ(reading.result, FileRead);
    // Message 12 comes once, for the statement of the other account, and reading goes on after it.
    EXPECT_EQ(reading.told, QList<int>{12});
    ASSERT_EQ(reading.lines.size(), 2u);
    EXPECT_EQ(reading.lines[0].vypno, 7);
    EXPECT_EQ(reading.lines[1].vypno, 8);
    // The rate date follows the row's own statement, here the second one's opening balance of 3
    // January.
    EXPECT_EQ(reading.lines[1].rateDate, Date(2026, 1, 3));
    EXPECT_EQ(describe(reading.figures), "31.12.2025|10000.00|9950.00|100.00|50.00|05.01.2026");
    EXPECT_TRUE(frameWouldSave(reading));

    // A statement left out between them breaks the chain of balances.
    const Reading gap = readFile(&baimpcso, file("C260104CZK9920,00"));
    EXPECT_EQ(gap.result, NotThisFormat);
    EXPECT_TRUE(gap.lines.empty());
    EXPECT_EQ(gap.refusal,
              "řádek 21: počáteční zůstatek 2. výpisu v souboru (9\u00A0920,00) nenavazuje na konečný "
              "zůstatek výpisu před ním (9\u00A0900,00)");
}

TEST(TurnoverMessages, TheClosingBalanceMayEndTheFileWithoutALineEnd) {
    QByteArray statement = soundTurnovers;
    // This removes the final dash and the line end before it, so the file stops right after the
    // closing amount.
    statement.chop(QByteArray("\r\n-\r\n").size());
    const Reading reading = readFile(&baimpcso, statement);
    ASSERT_EQ(reading.result, FileRead);
    EXPECT_EQ(reading.figures.closing, 10499.50_d);
}

TEST(TurnoverMessages, NoCutFileIsSavedAndRandomBytesAreNot) {
    expectNoCutFileIsSaved(&baimpcso, soundTurnovers);
    expectRandomBytesAreNotSaved(&baimpcso, linesOf({":20:STMT", ":25:0800/2000145399", ":28C:7/1"}));
}

// Statements whose turnover lines are followed by information lines.

QByteArray informationStatement(QByteArray body, QByteArray account = "0800/0000192000145399",
                                QByteArray opening = "C251231CZK10000,00",
                                QByteArray closing = "C260104CZK10499,50") {
    // The 16 digits of the account are the prefix 000019 and the number 2000145399. No closing
    // mark is added here; soundInformation appends the one that ends the envelope.
    return linesOf({":20:STMT", ":25:" + account, ":28C:00007/001", ":60F:" + opening}) + body +
           linesOf({":62F:" + closing});
}

const QByteArray envelope = "{1:F01BANKCZPPAXXX0000000000}{2:I940BANKCZPPXXXXN}{4:\r\n";

// The turnovers carry their symbols in two arrangements. The first has VS, SS and KS behind ?21,
// ?22 and ?23; in the second a bare 0308 opens the line and VS and SS follow behind ?22 and ?23.
// Both also spread their information over more than one line.
const QByteArray soundInformation =
    envelope +
    informationStatement(
        linesOf({":61:2601030103D100,50NTRF", ":86:?00ALFA S.R.O.?20000019-0000123456/0300",
                 "?21VS:000123?22SS:?23KS:0308", "?32Platba faktury", ":61:2601040104C600,00NTRF",
                 ":86:?00BETA", "0308?22VS:456?23SS:0000000077"})) +
    "-}\r\n";

TEST(InformationMessages, EachTurnoverWithItsOwnInformationAlone) {
    // The variable symbol loses its leading zeros, 000123 becoming 123, while the constant and
    // specific symbols keep theirs. The third date is the turnover's own, where baimpcso gives
    // that of the opening balance.
    const Reading reading = readFile(&baimpsta, soundInformation);
    ASSERT_EQ(reading.result, FileRead);
    // The second turnover has no description of its own and does not take the first one's.
    EXPECT_EQ(
        describe(reading.lines),
        (QStringList{"|7|03.01.2026|03.01.2026|03.01.2026|100.50|debit|19-123456/300|123|0308||ALFA "
                     "S.R.O.|Platba faktury",
                     "|7|04.01.2026|04.01.2026|04.01.2026|600.00|credit|0-0/0|456|0308|0000000077|BETA|"}));
    EXPECT_EQ(describe(reading.figures), "31.12.2025|10000.00|10499.50|100.50|600.00|04.01.2026");
    EXPECT_TRUE(reading.told.isEmpty());
    EXPECT_TRUE(frameWouldSave(reading));
}

// A mark without D or C gives a debit of 0. A small c counts as a credit, 12,345 comes out as
// 12.34, and the decimals may be missing or stand behind a point.
TEST(InformationMessages, MarksAndAmounts) {
    struct Case {
        QByteArray turnover;
        Decimal amount;
        bool credit;
    };
    // A reversal stays on the side that it reverses, so a returned payment of 100.50 raises the balance.
    for (const Case& c :
         {Case{":61:050103RD100,50NTRF", -100.50_d, false},
          Case{":61:0501030103RC100,50NTRF", -100.50_d, true}, Case{":61:050103X100,50NTRF", 0, false},
          Case{":61:050103cR12,345NTRF", 12.34_d, true}, Case{":61:050103D12,NTRF", 12, false},
          Case{":61:050103D12NTRF", 12, false}, Case{":61:050103D12.3NTRF", 12.30_d, false}}) {
        const Reading reading = readFile(&baimpsta, envelope + informationStatement(linesOf({c.turnover})));
        ASSERT_EQ(reading.result, FileRead) << c.turnover.data();
        ASSERT_EQ(reading.lines.size(), 1u) << c.turnover.data();
        EXPECT_EQ(reading.lines[0].vystdat, Date(2005, 1, 3));
        EXPECT_EQ(reading.lines[0].devcastka, c.amount) << c.turnover.data();
        EXPECT_EQ(reading.lines[0].ucstr, c.credit) << c.turnover.data();
        // A turnover without information lines has no counter-account, not even the unit's bank code.
        EXPECT_EQ(describe(reading.lines[0]).section(u'|', 7), "0-0/0|||||");
    }
    // A space inside an amount makes the reader refuse the whole file instead of taking the 1
    // before it.
    EXPECT_EQ(
        readFile(&baimpsta, envelope + informationStatement(linesOf({":61:050103D1 000,00NTRF"}))).result,
        NotThisFormat);
}

TEST(InformationMessages, AnAccountWithoutPrefixAndTheSymbolsFirstArrangement) {
    BankUnit withoutPrefix = testUnit();
    withoutPrefix.prefix = 0;
    // The symbols follow the turnover directly, without an :86: line, and are still read.
    const QByteArray statement =
        envelope + informationStatement(linesOf({":61:260103D1,00NTRF", "?21VS:000123?22SS:456?23KS:0308"}),
                                        "0800/2000145399");
    const Reading reading = readFile(&baimpsta, statement, withoutPrefix);
    ASSERT_EQ(reading.lines.size(), 1u);
    EXPECT_EQ(reading.lines[0].vsymbol, "123");
    EXPECT_EQ(reading.lines[0].ssymbol, "456");
    EXPECT_EQ(reading.lines[0].ksymbol, "0308");
    // The same file read for the default unit, whose prefix is 19, counts as another account's.
    // Unlike baimpcso, this reader wants the prefix in the statement.
    const Reading withPrefix = readFile(&baimpsta, statement);
    EXPECT_TRUE(withPrefix.lines.empty());
    EXPECT_EQ(withPrefix.told, QList<int>{12});
}

TEST(InformationMessages, AStatementOfAnotherAccountClearsTheFiguresGatheredBefore) {
    const QByteArray own = informationStatement(linesOf({":61:260103C5,00NTRF"}));
    const Reading reading = readFile(
        &baimpsta, envelope + own +
                       informationStatement(linesOf({":61:260103C7,00NTRF"}), "0800/0000191111111111") +
                       informationStatement(linesOf({":61:260104D3,00NTRF"}), "0800/0000192000145399",
                                            "C260103CZK10005,00", "C260104CZK10002,00") +
                       informationStatement(linesOf({":61:260105D2,00NTRF"}), "0800/0000192000145399",
                                            "C260104CZK10002,00", "C260105CZK10000,00"));
    ASSERT_EQ(reading.result, FileRead);
    EXPECT_EQ(reading.told, QList<int>{12});
    // The row read before the other account's statement stays, although its 5.00 is no longer in
    // the totals: the figures cover the last two statements, 10 005 - 3 - 2 = 10 000.
    EXPECT_EQ(reading.lines.size(), 3u);
    // The first opening balance after the other account's statement counts, and the totals start anew there.
    EXPECT_EQ(reading.figures.previousDate, Date(2026, 1, 3));
    EXPECT_EQ(reading.figures.opening, 10005);
    EXPECT_EQ(reading.figures.debit, 5);
    EXPECT_EQ(reading.figures.credit, 0);
    EXPECT_EQ(reading.figures.closing, 10000);
    EXPECT_EQ(reading.figures.statementDate, Date(2026, 1, 5));
}

TEST(InformationMessages, TheLastLineIsReadAndTheFormatIsKnownBehindTheEnvelope) {
    QByteArray statement = soundInformation;
    // The file now ends with the closing amount, without a line end or the mark that closes the
    // envelope.
    statement.chop(QByteArray("\r\n-}\r\n").size());
    const Reading reading = readFile(&baimpsta, statement);
    ASSERT_EQ(reading.result, FileRead);
    EXPECT_EQ(reading.lines.size(), 2u);
    EXPECT_EQ(reading.figures.closing, 10499.50_d);
    EXPECT_EQ(readFile(&baimpsta, soundInformation.sliced(envelope.size())).result, NotThisFormat);
    EXPECT_EQ(readFile(&baimpsta, "").result, NotThisFormat);
    const QString wide = QString::fromLatin1(soundInformation);
    EXPECT_EQ(
        readFile(&baimpsta, QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2)).result,
        NotThisFormat);
    EXPECT_EQ(baimpsta("/nonexistent/statement.sta", *std::make_unique<StatementImport>()), CannotOpen);
}

TEST(InformationMessages, NoCutFileIsSavedAndRandomBytesAreNot) {
    expectNoCutFileIsSaved(&baimpsta, soundInformation);
    expectRandomBytesAreNotSaved(&baimpsta, envelope + linesOf({":20:STMT", ":25:0800/0000192000145399"}));
}

TEST(Mt940, OverlongLinesComeInPiecesThatAreNoTags) {
    const QByteArray longName = QByteArray(1200, 'N');
    const Reading information = readFile(
        &baimpsta, envelope + informationStatement(linesOf({":61:260103D1,00NTRF", ":86:?00" + longName})));
    ASSERT_EQ(information.lines.size(), 1u);
    // The line is read in pieces of 500 characters. The first spends 7 on ":86:?00" and leaves 493
    // for the name; the later pieces do not lengthen it.
    EXPECT_EQ(information.lines[0].nazev.size(), 500 - 7);
    // The second ":61:" stands 19 + 1200 = 1219 characters into the same line, so it must not
    // start another turnover.
    const Reading turnovers = readFile(
        &baimpcso, turnoverStatement(linesOf({":61:260103D1,00NTRF" + longName + ":61:260103D2,00"})));
    ASSERT_EQ(turnovers.lines.size(), 1u);
    EXPECT_EQ(turnovers.lines[0].devcastka, 1);
}

TEST(StatementReaders, AUnitsImportNameFindsItsReader) {
    // The unit row holds the name padded and in capitals.
    EXPECT_EQ(statementReader("BAIMPCSO  "), &baimpcso);
    EXPECT_EQ(statementReader("BAIMPSTA  "), &baimpsta);
    EXPECT_EQ(statementReader("BAIMPCIE  "), &baimpcie);
    EXPECT_EQ(statementReader("BAIMPOCI  "), &baimpoci);
    EXPECT_EQ(statementReader("BAIMPCII  "), &baimpcii);
    // The name is found without padding too, and the reader it gives is run to show that it works
    // through the pointer.
    EXPECT_EQ(readFile(statementReader("BAIMPSTA"), soundInformation).lines.size(), 2u);
}

} // namespace
} // namespace tavelorn::bank
