/*
 * Runs two bank-statement readers, each of which needs a balance file and a turnover file, on
 * pairs written to a temporary folder. Shared constants hold one sound pair per format, in which
 * the lines of the unit's statement 42 stand among lines that must be left out. CobFolder or
 * GecFolder writes the bytes, then a ReaderRun made for a bank unit reads by the path of one file
 * and keeps the figures, the rows and what was told. Every read has a ReaderRun of its own, so
 * nothing carries over. Damaged pairs are judged against the rows of a sound read.
 */
#include "bank/import/paired_files.h"
#include "bank/import/readers.h"
#include "bank/paired_lines.h"
#include "bank/reader_run.h"
#include "platform/files/files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

using namespace cob;

// The data below depend on these values. The comma-separated lines run prefix and number together
// as 192000145399, while the fixed-position records hold 000019 and 2000145399 in separate fields.
// The balance and the home balance differ so that a reader taking the wrong one is noticed.
BankUnit ownUnit() {
    BankUnit unit;
    unit.prefix = 19;
    unit.number = 2000145399;
    unit.bankCode = 800;
    unit.lastStatement = Date(2025, 11, 30);
    unit.balance = Decimal::fromScaled(1000000, 2);
    unit.homeBalance = Decimal::fromScaled(25000000, 2);
    unit.paidOut = Decimal::fromScaled(300000, 2);
    unit.received = Decimal::fromScaled(300000, 2);
    unit.workingDate = Date(2025, 12, 15);
    return unit;
}

// For example, money(123450) is 1234.50.
Decimal money(qint64 hundredths) {
    return Decimal::fromScaled(hundredths, 2);
}

// "AUSZUG.TXT" and "UMSATZ.TXT"
// ------------------------------------------------------------------------------

const QByteArray balances = linesOf({
    balanceLine("\"0100\"", "\"0000001234567890\"", "017", {"500.00", "0.00", "0.00", "500.00"}),
    balanceLine("\"0800\"", "\"192000145399\"", "042", {"10000.00", "1234.50", "2246.84", "11012.34"}),
});

// Every line carries the unit's own account, so the statement number alone tells which ones
// belong. The four of statement 042 add up to its balance line: 2234.50 and 12.34 make the credit
// of 2246.84, and -1234.50 the debit. The 12.34 is written as 1234, since an amount without a
// decimal point counts as hundredths.
const QByteArray turnovers = linesOf({
    turnoverLine("017", "\"000000-1111111111/0100\"", "\"Jiný\"", "77.00", {"", "", ""}),
    turnoverLine("042", "\"000000-1234567890/0100\"", "\"Alfa, s.r.o.\"", "2234.50",
                 {"\"VS:0001234\"", "\"SS:0012\"", "\"KS:0308\""}),
    turnoverLine("042", "\"35-0987654321/0300\"", "\"Beta\"", "-1234.50",
                 {"\"VS:77\"", "\"SS:\"", "\"KS:\""}),
    turnoverLine("042", "\"123456789/0600\"", "\"Gama\"", "0.00", {"\"VS:\"", "", ""}),
    turnoverLine("042", "\"000000-0000000555/2010\"", "\"Delta\"", "1234", {"", "", ""}),
    turnoverLine("041", "\"000000-1234567890/0100\"", "\"Alfa, s.r.o.\"", "900.00", {"", "", ""}),
});

struct CobFolder {
    CobFolder(const QByteArray& balanceBytes, const QByteArray& turnoverBytes) {
        // A null array leaves the file out, whereas an empty one, such as "", is not null and
        // gives a file of no bytes. The tests need both cases, so isNull() must not become
        // isEmpty().
        if (!balanceBytes.isNull())
            writeBytes(file("AUSZUG.TXT"), balanceBytes);
        if (!turnoverBytes.isNull())
            writeBytes(file("UMSATZ.TXT"), turnoverBytes);
    }
    QString file(const QString& name) const { return folder.path() + u'/' + name; }

    TemporaryFolder folder;
};

TEST(CommaSeparatedPair, TakesTheLinesOfTheUnitsStatementWhicheverFileOfTheFolderIsChosen) {
    const CobFolder pair(balances, turnovers);
    // The last name is not in the folder at all: the reader takes the folder from the chosen path
    // and finds the pair there by its fixed names.
    for (const QString chosen : {"AUSZUG.TXT", "UMSATZ.TXT", "vypis.pdf"}) {
        SCOPED_TRACE(chosen.toStdString());
        ReaderRun run(ownUnit());
        ASSERT_TRUE(run.readsWhole(baimpcob, pair.file(chosen), turnovers.size()));

        const StatementFigures& figures = run.figures();
        EXPECT_EQ(figures.previousDate, Date(2025, 11, 30));
        EXPECT_EQ(figures.opening, money(1000000));
        EXPECT_EQ(figures.debit, money(123450));
        EXPECT_EQ(figures.credit, money(224684));
        // The figures are consistent with each other: 10000.00 - 1234.50 + 2246.84 = 11012.34.
        EXPECT_EQ(figures.closing, money(1101234));
        EXPECT_TRUE(run.totalsAgree());

        ASSERT_EQ(run.rows().size(), 4u);
        const StatementLine& alfa = run.rows()[0];
        EXPECT_EQ(alfa.vypno, 42);
        EXPECT_EQ(alfa.vystdat, Date(2025, 12, 3));
        // The file writes this date with a two-digit year, 04.12.25, and the statement's date with
        // four digits, 03.12.2025; both must land in the same century.
        EXPECT_EQ(alfa.phdat, Date(2025, 12, 4));
        EXPECT_EQ(alfa.rateDate, Date(2025, 12, 4));
        EXPECT_EQ(std::tuple(alfa.cucet1, alfa.cucet2, alfa.cucet3), std::tuple(0, 1234567890, 100));
        EXPECT_EQ(alfa.nazev, "Alfa, s.r.o.");
        EXPECT_EQ(alfa.devcastka, money(223450));
        EXPECT_TRUE(alfa.ucstr);
        // The variable symbol loses its leading zeros, 0001234 becoming 1234, but the specific and
        // constant symbols keep theirs. The fixed-position reader strips all three.
        EXPECT_EQ(std::tuple(alfa.vsymbol, alfa.ssymbol, alfa.ksymbol), std::tuple("1234", "0012", "0308"));
        EXPECT_EQ(alfa.doklno, "");

        const StatementLine& beta = run.rows()[1];
        EXPECT_EQ(std::tuple(beta.cucet1, beta.cucet2, beta.cucet3), std::tuple(35, 987654321, 300));
        // The sign moves out of the amount: -1234.50 is kept as 1234.50 with ucstr false.
        EXPECT_EQ(beta.devcastka, money(123450));
        EXPECT_FALSE(beta.ucstr);
        EXPECT_EQ(std::tuple(beta.vsymbol, beta.ssymbol, beta.ksymbol), std::tuple("77", "", ""));

        const StatementLine& gama = run.rows()[2];
        // This account is written without a prefix, as 123456789/0600, and the prefix then counts
        // as 0.
        EXPECT_EQ(std::tuple(gama.cucet1, gama.cucet2, gama.cucet3), std::tuple(0, 123456789, 600));
        EXPECT_EQ(gama.devcastka, Decimal());
        EXPECT_FALSE(gama.ucstr);
        // A variable symbol with nothing after "VS:" becomes "0", while the empty "SS:" and "KS:"
        // of the line before give empty text.
        EXPECT_EQ(gama.vsymbol, "0");

        EXPECT_EQ(run.rows()[3].devcastka, money(1234));
        EXPECT_TRUE(run.rows()[3].ucstr);
    }
    EXPECT_EQ(readBytes(pair.file("AUSZUG.TXT")), balances);
    EXPECT_EQ(readBytes(pair.file("UMSATZ.TXT")), turnovers);
}

TEST(CommaSeparatedPair, AMissingFileOrAnotherAccountGivesNoRowsAndTheFilesStay) {
    {
        const CobFolder alone(balances, QByteArray());
        ReaderRun run(ownUnit());
        EXPECT_EQ(run.read(baimpcob, alone.file("AUSZUG.TXT")), CannotOpen);
        EXPECT_TRUE(run.rows().empty());
        EXPECT_EQ(readBytes(alone.file("AUSZUG.TXT")), balances);
    }
    {
        const CobFolder alone(QByteArray(), turnovers);
        ReaderRun run(ownUnit());
        EXPECT_EQ(run.read(baimpcob, alone.file("UMSATZ.TXT")), CannotOpen);
        EXPECT_TRUE(fileExists(alone.file("UMSATZ.TXT")));
    }
    // The first pair is the unit's real account and serves as a control: it shows that the same
    // files can be read, so the other two fail because of the account alone.
    for (const auto& [bank, number] :
         {std::pair(800, 2000145399), std::pair(100, 2000145399), std::pair(800, 1)}) {
        BankUnit unit = ownUnit();
        unit.bankCode = bank;
        unit.number = number;
        const CobFolder pair(balances, turnovers);
        ReaderRun run(unit);
        // An account that the files do not hold is no read error. The result is still FileRead,
        // and only what was told and the lack of rows show that nothing was taken.
        ASSERT_EQ(run.read(baimpcob, pair.file("AUSZUG.TXT")), FileRead);
        if (bank == 800 && number == 2000145399)
            continue;
        EXPECT_EQ(run.told, std::vector{12});
        EXPECT_TRUE(run.rows().empty());
        EXPECT_TRUE(fileExists(pair.file("AUSZUG.TXT")) && fileExists(pair.file("UMSATZ.TXT")));
    }
}

TEST(CommaSeparatedPair, DamagedFilesGiveNothingThatPassesForTheStatement) {
    // Rows of an undamaged read, kept as the measure by which passesForAStatement judges each
    // damaged one.
    std::vector<StatementLine> sound;
    {
        const CobFolder pair(balances, turnovers);
        ReaderRun run(ownUnit());
        run.read(baimpcob, pair.file("AUSZUG.TXT"));
        sound = run.rows();
    }
    QByteArray overlong = turnovers;
    // The insertion goes in front of the first line end, so the 900 bytes fill the empty twentieth
    // field of a line of statement 017. The line damaged is thus not one of the unit's own
    // statement.
    overlong.insert(turnovers.indexOf("\r\n"), QByteArray(900, 'x'));
    const struct {
        const char* damage;
        // These members share the names of the constants above. The initialisers stand outside the
        // struct, so there the names still mean the constants.
        QByteArray balances, turnovers;
    } cases[] = {
        {"random balances", randomBytes(4000, 1), turnovers},
        {"random turnovers", balances, randomBytes(4000, 2)},
        {"random both", randomBytes(300, 3), randomBytes(3000, 4)},
        {"turnovers cut short", balances, turnovers.left(turnovers.size() / 2)},
        {"balance cut in its figures", balances.left(balances.indexOf("1234.50")), turnovers},
        {"overlong line", balances, overlong},
        {"lines ended by nothing but the file", balances, QByteArray(turnovers).replace("\r\n", "")},
        {"empty files", "", ""},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.damage);
        const CobFolder pair(input.balances, input.turnovers);
        ReaderRun run(ownUnit());
        const int result = run.read(baimpcob, pair.file("UMSATZ.TXT"));
        // Either result is accepted, because damage may be noticed on opening or only in the
        // content. What counts is the next check, that the outcome cannot be taken for the sound
        // statement.
        EXPECT_TRUE(result == FileRead || result == CannotOpen);
        EXPECT_FALSE(passesForAStatement(result, run, sound));
    }
}

TEST(CommaSeparatedPair, TextInAnotherCodePageKeepsItsFieldsAndAmounts) {
    // The two bytes make the name one byte longer. Fields here are found by their commas, so those
    // after the name stay whole, unlike in the fixed-position format.
    const CobFolder pair(balances, QByteArray(turnovers).replace("Beta", "B\xc4\x9bta"));
    ReaderRun run(ownUnit());
    ASSERT_EQ(run.read(baimpcob, pair.file("AUSZUG.TXT")), FileRead);
    ASSERT_EQ(run.rows().size(), 4u);
    EXPECT_TRUE(run.totalsAgree());
    EXPECT_EQ(run.rows()[1].vsymbol, "77");
}

// name.SAL and name.VYP
// --------------------------------------------------------------------------------------

QByteArray gecBalance(const QByteArray& key, const QByteArray& number, const QByteArray& prefix,
                      const QByteArray& closingSign) {
    // Each pair is a position, counted from 1, and its text. Amounts are hundredths in 17 digits,
    // and the sign of the closing balance has a place of its own at 60, right after the digits at
    // 43 to 59.
    return record(96, {{1, key},
                       {9, number},
                       {19, prefix},
                       {43, "00000000001073450"},
                       {60, closingSign},
                       {61, "00000000000500000"},
                       {79, "00000000000400000"}});
}

QByteArray gecTurnover(const QByteArray& key, const QByteArray& ownPrefix, const QByteArray& amount,
                       const QByteArray& reversal, const QByteArray& side, const QByteArray& name) {
    // The amount takes the 14 places from 162, with its reversal sign next at 176. The side at 189
    // is separate from that sign: "0" is read as ucstr true and "1" as false.
    return record(197, {{1, key},
                        {12, "20251203"},
                        {20, "BANKA00000001"},
                        {33, "2000145399"},
                        {43, ownPrefix},
                        {49, "1234567890"},
                        {59, "000035"},
                        {65, "0100"},
                        {72, "0000000012"},
                        {102, "0001234567"},
                        {132, name},
                        {152, "0000000308"},
                        {162, amount},
                        {176, reversal},
                        {189, side},
                        {190, "20251204"}});
}

const QByteArray gecBalances = linesOf({
    gecBalance("00000017", "1111111111", "000000", " "),
    gecBalance("00000042", "2000145399", "000019", "-"),
});

// The first three records belong to the unit's statement. The fourth differs only in the statement
// key and the fifth only in the own prefix, 20 for 19, so each shows that one of these is
// compared.
const QByteArray gecTurnovers = linesOf({
    gecTurnover("00000042", "000019", "00000000200000", " ", "0", "  Alfa s.r.o."),
    gecTurnover("00000042", "000019", "00000000200000", " ", "1", "Beta"),
    gecTurnover("00000042", "000019", "00000000100000", "-", "0", "Gama"),
    gecTurnover("00000041", "000019", "00000000900000", " ", "0", "jiný výpis"),
    gecTurnover("00000042", "000020", "00000000900000", " ", "0", "jiný vlastní účet"),
});

struct GecFolder {
    GecFolder(const QByteArray& balanceBytes, const QByteArray& turnoverBytes) {
        if (!balanceBytes.isNull())
            writeBytes(file("VYPIS.SAL"), balanceBytes);
        if (!turnoverBytes.isNull())
            writeBytes(file("VYPIS.VYP"), turnoverBytes);
    }
    QString file(const QString& name) const { return folder.path() + u'/' + name; }

    TemporaryFolder folder;
};

TEST(FixedPositionPair, TakesTheLinesOfTheStatementAndTheTurnoversTheUnitLacks) {
    const GecFolder pair(gecBalances, gecTurnovers);
    for (const QString chosen : {"VYPIS.SAL", "VYPIS.VYP"}) {
        SCOPED_TRACE(chosen.toStdString());
        ReaderRun run(ownUnit());
        ASSERT_TRUE(run.readsWhole(baimpgec, pair.file(chosen), gecTurnovers.size()));

        const StatementFigures& figures = run.figures();
        EXPECT_EQ(figures.previousDate, Date(2025, 11, 30));
        EXPECT_EQ(figures.opening, ownUnit().balance);
        EXPECT_EQ(figures.closing, money(-1073450));
        // The file gives running totals, from which the unit's earlier turnovers are taken:
        // 5000.00 - 3000.00 paid out leaves 2000.00, and 4000.00 - 3000.00 received leaves
        // 1000.00.
        EXPECT_EQ(figures.debit, money(200000));
        EXPECT_EQ(figures.credit, money(100000));
        EXPECT_TRUE(run.totalsAgree());

        ASSERT_EQ(run.rows().size(), 3u);
        const StatementLine& alfa = run.rows()[0];
        EXPECT_EQ(alfa.vypno, 42);
        EXPECT_EQ(alfa.vystdat, Date(2025, 12, 3));
        EXPECT_EQ(alfa.phdat, Date(2025, 12, 4));
        EXPECT_EQ(alfa.rateDate, Date(2025, 12, 4));
        EXPECT_EQ(alfa.doklno, "BANKA00000001");
        EXPECT_EQ(std::tuple(alfa.cucet1, alfa.cucet2, alfa.cucet3), std::tuple(35, 1234567890, 100));
        EXPECT_EQ(std::tuple(alfa.vsymbol, alfa.ssymbol, alfa.ksymbol), std::tuple("1234567", "12", "308"));
        // The leading blanks of the name are kept.
        EXPECT_EQ(alfa.nazev, "  Alfa s.r.o.");
        EXPECT_EQ(alfa.devcastka, money(200000));
        EXPECT_TRUE(alfa.ucstr);

        EXPECT_FALSE(run.rows()[1].ucstr);
        EXPECT_EQ(run.rows()[1].devcastka, money(200000));
        EXPECT_TRUE(run.rows()[2].ucstr);
        // A reversal keeps its side and turns the amount negative, so the credit comes to 2000.00
        // - 1000.00 = 1000.00, as in the figures.
        EXPECT_EQ(run.rows()[2].devcastka, money(-100000));
    }
    EXPECT_EQ(readBytes(pair.file("VYPIS.SAL")), gecBalances);
    EXPECT_EQ(readBytes(pair.file("VYPIS.VYP")), gecTurnovers);
}

TEST(FixedPositionPair, TheOpeningBalanceIsTheUnitsInItsOwnCurrency) {
    BankUnit euro = ownUnit();
    euro.currency = "EUR";
    // The balance file has no opening balance, so it comes from the unit. The two amounts differ
    // to show that the 400.00 in the unit's currency is used, not the 10000.00 in the home one.
    euro.balance = money(40000);
    euro.homeBalance = money(1000000);
    const GecFolder pair(gecBalances, gecTurnovers);
    ReaderRun run(euro);
    ASSERT_EQ(run.read(baimpgec, pair.file("VYPIS.VYP")), FileRead);
    EXPECT_EQ(run.figures().opening, money(40000));
}

TEST(FixedPositionPair, AMissingFileOrAnotherAccountGivesNoRows) {
    {
        const GecFolder alone(gecBalances, QByteArray());
        ReaderRun run(ownUnit());
        EXPECT_EQ(run.read(baimpgec, alone.file("VYPIS.SAL")), CannotOpen);
        EXPECT_TRUE(fileExists(alone.file("VYPIS.SAL")));
    }
    // Prefix and number are each wrong once while the other is right, so both have to be compared.
    for (const auto& [prefix, number] : {std::pair(0, 2000145399), std::pair(19, 2000145398)}) {
        BankUnit unit = ownUnit();
        unit.prefix = prefix;
        unit.number = number;
        const GecFolder pair(gecBalances, gecTurnovers);
        ReaderRun run(unit);
        ASSERT_EQ(run.read(baimpgec, pair.file("VYPIS.SAL")), FileRead);
        EXPECT_EQ(run.told, std::vector{12});
        EXPECT_TRUE(run.rows().empty());
    }
}

TEST(FixedPositionPair, DamagedFilesGiveNothingThatPassesForTheStatement) {
    std::vector<StatementLine> sound;
    {
        const GecFolder pair(gecBalances, gecTurnovers);
        ReaderRun run(ownUnit());
        run.read(baimpgec, pair.file("VYPIS.SAL"));
        sound = run.rows();
    }
    QByteArray overlong = gecTurnovers;
    overlong.insert(gecTurnovers.indexOf("\r\n"), QByteArray(300, '7'));
    QByteArray shifted = gecTurnovers;
    // Everything after the name moves one place on. The 14 places from 162 then begin with the
    // last digit of the constant symbol, 8, and read 80000000020000 in place of 00000000200000.
    shifted.replace("Beta", "B\xc4\x9bta");
    const struct {
        const char* damage;
        QByteArray balances, turnovers;
    } cases[] = {
        {"random balances", randomBytes(4000, 5), gecTurnovers},
        {"random turnovers", gecBalances, randomBytes(4000, 6)},
        {"turnovers cut short", gecBalances, gecTurnovers.left(gecTurnovers.size() / 2)},
        {"overlong line", gecBalances, overlong},
        {"a name in another code page shifts the amount", gecBalances, shifted},
        {"empty files", "", ""},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.damage);
        const GecFolder pair(input.balances, input.turnovers);
        ReaderRun run(ownUnit());
        const int result = run.read(baimpgec, pair.file("VYPIS.VYP"));
        EXPECT_TRUE(result == FileRead || result == CannotOpen);
        EXPECT_FALSE(passesForAStatement(result, run, sound));
    }
}

TEST(PairedFiles, TheTableOfReadersNamesBothFilesOfEachPair) {
    const struct {
        const char* name;
        QByteArray balances, turnovers;
        size_t rows;
    } formats[] = {{"baimpcob", balances, turnovers, 4}, {"BAIMPGEC", gecBalances, gecTurnovers, 3}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        // The entry is found by its function, which statementReader looks up by name. One name is
        // in lower case and the other in capitals, and both must be found.
        const auto entry = std::ranges::find_if(statementReaders(), [&](const NamedReader& reader) {
            return statementReader(format.name) == reader.read;
        });
        ASSERT_NE(entry, statementReaders().end());
        const TemporaryFolder folder;
        const auto pathOf = [&](const char* name) {
            // A name in the table may hold "*" for the part that both files share. Both get the
            // same word here, or they would not form a pair.
            return folder.path() + u'/' + QString(name).replace("*", "VYPIS");
        };
        // The order in the table matters: the balance file is first and the turnover file second.
        writeBytes(pathOf(entry->pair[0]), format.balances);
        writeBytes(pathOf(entry->pair[1]), format.turnovers);
        ReaderRun run(ownUnit());
        ASSERT_EQ(run.read(entry->read, pathOf(entry->pair[0])), FileRead);
        EXPECT_EQ(run.rows().size(), format.rows);
    }
}

} // namespace
} // namespace tavelorn::bank
