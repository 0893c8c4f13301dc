/*
 * Feeds hand-built statements, sound and damaged, to the two fixed-position readers and checks the
 * rows, the figures and the result code. The first half covers baimpkbe, whose files are chains of
 * 475-byte records: a head opens a statement and the items after it belong to it. The second half
 * covers baimprfg, where a line is complete in itself and the figures are worked out from the
 * lines. In both halves a ChosenFile puts the bytes on disk and a ReaderRun for one BankUnit reads
 * them, and a refused file must leave no rows behind.
 */
#include "bank/fixed_layouts.h"
#include "bank/import/fixed_records.h"
#include "bank/reader_run.h"
#include "platform/files/files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

// Takes whole hundredths, the form in which the 475-byte records write their amounts: money(1080)
// is 10.80.
Decimal money(qint64 hundredths) {
    return Decimal::fromScaled(hundredths, 2);
}

// Records of 475 bytes
// ---------------------------------------------------------------------------------------

QByteArray head(const QByteArray& prefix, const QByteArray& number, const QByteArray& statement,
                const QByteArray& date, const QByteArray& previous, const QByteArray& opening) {
    // The last three figures are the same in every head built here: closing 10.80, debit 0.50 and
    // credit 0.05. The sign has its own place after the fifteen digits, and the debit's is left
    // blank because a blank has to read as plus.
    return record475({{1, "51"},
                      {3, prefix},
                      {9, number},
                      {19, date},
                      {27, statement},
                      {30, previous},
                      {43, opening},
                      {59, "000000000001080+"},
                      {75, "000000000000050 "},
                      {91, "000000000000005+"}});
}

QByteArray ownHead(const QByteArray& statement, const QByteArray& date, const QByteArray& previous,
                   const QByteArray& opening = "000000001000000+") {
    // Prefix 19 and this number are those of ownUnit(), which makes the statement the unit's own.
    // The default opening is 1000000 hundredths, 10 000.00.
    return head("000019", "2000145399", statement, date, previous, opening);
}

QByteArray item(const QByteArray& code, const QByteArray& amount, const QByteArray& name,
                const QByteArray& ownNumber = "2000145399") {
    // Another ownNumber makes the item a different account's, even when it stands under one of the
    // unit's heads.
    return kbeItem({.code = code, .amount = amount, .name = name, .ownNumber = ownNumber});
}

/// The file's own first line, which is passed over even when it looks like a statement.
const QByteArray fileHead = ownHead("099", "20251201", "20251101", "000000099999999+");

TEST(FixedRecords, TakesTheItemsOfEveryStatementOfTheUnitAndTheLastHeadsFigures) {
    // Six items stand under three heads. One item of another account sits inside statement 041,
    // and statement 007 belongs to another account altogether, so Alfa, Beta, Gama and Delta
    // remain.
    const QByteArray statements =
        fileHead + ownHead("041", "20251214", "20251130") + item("0", "000000000010000", "Alfa") +
        item("1", "000000000025000", "Beta") + item("1", "000000000099900", "Cizí vlastní", "1111111111") +
        head("000000", "1111111111", "007", "20251214", "20251130", "") +
        item("1", "000000000077700", "Cizí výpis") +
        ownHead("042", "20251215", "20251214", "000000000123456-") + item("2", "000000000005000", "Gama") +
        item("3", "000000000002000", "Delta");
    const ChosenFile file(statements);
    ReaderRun run(ownUnit());
    ASSERT_EQ(run.read(baimpkbe, file.path), FileRead);
    // The order of the two codes counts. The run with another account's item but no statement of
    // another account, in the next test, is told 13 alone.
    EXPECT_EQ(run.told, (std::vector{13, 12}));
    EXPECT_EQ(run.position, statements.size());
    EXPECT_EQ(run.maximum, statements.size());

    const StatementFigures& figures = run.figures();
    // These come from head 042, the last of the unit's own. Figures of the file's first line would
    // give an opening of 999 999.99 instead of -1 234.56.
    EXPECT_EQ(figures.previousDate, Date(2025, 12, 14));
    EXPECT_EQ(figures.opening, money(-123456));
    EXPECT_EQ(figures.closing, money(1080));
    EXPECT_EQ(figures.debit, money(50));
    EXPECT_EQ(figures.credit, money(5));

    ASSERT_EQ(run.rows().size(), 4u);
    const StatementLine& alfa = run.rows()[0];
    EXPECT_EQ(alfa.vypno, 41);
    EXPECT_EQ(alfa.vystdat, Date(2025, 12, 14));
    EXPECT_EQ(alfa.rateDate, Date(2025, 12, 14));
    // phdat is the item's own date, 16 December, while the statement number and the other two
    // dates come from the head above it.
    EXPECT_EQ(alfa.phdat, Date(2025, 12, 16));
    EXPECT_EQ(std::tuple(alfa.cucet1, alfa.cucet2, alfa.cucet3), std::tuple(35, 1234567890, 100));
    // The field holds 31 characters, and the first eleven, up to and including the colon, are
    // dropped.
    EXPECT_EQ(alfa.doklno, "PARTREF0000000000042");
    // The three symbols are treated differently: vsymbol loses its leading zeros, ksymbol keeps
    // them, and ssymbol keeps even its leading blanks.
    EXPECT_EQ(std::tuple(alfa.vsymbol, alfa.ksymbol, alfa.ssymbol),
              std::tuple("1234567", "0000000308", "  00000012"));
    EXPECT_EQ(alfa.nazev, "Alfa");
    // The item's code sets both sign and side. Codes 0 and 1 keep the amount as written, 2 and 3
    // negate it, and ucstr is true for 1 and 3. Gama, code 2 with 5000 hundredths, thus becomes
    // -50.00 with ucstr false.
    EXPECT_EQ(std::tuple(alfa.devcastka, alfa.ucstr), std::tuple(money(10000), false));

    EXPECT_EQ(std::tuple(run.rows()[1].devcastka, run.rows()[1].ucstr), std::tuple(money(25000), true));
    const StatementLine& gama = run.rows()[2];
    EXPECT_EQ(std::tuple(gama.vypno, gama.vystdat, gama.rateDate),
              std::tuple(42, Date(2025, 12, 15), Date(2025, 12, 15)));
    EXPECT_EQ(std::tuple(gama.devcastka, gama.ucstr), std::tuple(money(-5000), false));
    // The last line of the file is an item like any other.
    EXPECT_EQ(std::tuple(run.rows()[3].devcastka, run.rows()[3].ucstr, run.rows()[3].nazev),
              std::tuple(money(-2000), true, "Delta"));
    // Reading must leave the user's file byte for byte as it was.
    EXPECT_EQ(readBytes(file.path), statements);
}

// A sound size is a whole number of 475-byte records, as 2 * 475 = 950, or that plus a 17-byte
// first line, as 17 + 950 = 967. One byte more than 950 fits neither, and the file is refused. An
// empty file is read and gives no rows.
TEST(FixedRecords, TheSizeTellsTheFormatAndAHeadWithoutItemsGivesOneRowOfNothing) {
    const QByteArray shortFirstLine = QByteArray(15, 'H') + "\r\n";
    const struct {
        const char* file;
        QByteArray bytes;
        int result;
        size_t rows;
    } cases[] = {
        {"empty", "", FileRead, 0},
        {"950 bytes: a head without items", fileHead + ownHead("041", "20251214", "20251130"), FileRead, 1},
        {"967 bytes: a short first line, a head and its item",
         shortFirstLine + ownHead("041", "20251214", "20251130") + item("0", "000000000010000", "Alfa"),
         FileRead, 1},
        {"951 bytes", fileHead + ownHead("041", "20251214", "20251130") + " ", NotThisFormat, 0},
        {"a head without items before another statement",
         fileHead + ownHead("041", "20251214", "20251130") + ownHead("042", "20251215", "20251214") +
             item("1", "000000000010000", "Alfa"),
         FileRead, 2},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.file);
        const ChosenFile file(input.bytes);
        ReaderRun run(ownUnit());
        ASSERT_EQ(run.read(baimpkbe, file.path), input.result);
        EXPECT_EQ(run.rows().size(), input.rows);
        // The maximum is at least 1, even for the empty file.
        EXPECT_EQ(run.maximum, std::max<qint64>(input.bytes.size(), 1));
    }

    // Statement 041 has no items and gives the row of nothing. Statement 042 has one, of another
    // account, which gives no row but still keeps 042 from counting as empty.
    ReaderRun run(ownUnit());
    const ChosenFile file(fileHead + ownHead("041", "20251214", "20251130") +
                          ownHead("042", "20251215", "20251214") +
                          item("1", "000000000010000", "Alfa", "1111111111"));
    ASSERT_EQ(run.read(baimpkbe, file.path), FileRead);
    ASSERT_EQ(run.rows().size(), 1u) << "an item of another account is still an item of its statement";
    const StatementLine& nothing = run.rows()[0];
    // With no item to take a date from, phdat falls back to the head's date like the other two.
    EXPECT_EQ(std::tuple(nothing.vypno, nothing.vystdat, nothing.phdat, nothing.rateDate),
              std::tuple(41, Date(2025, 12, 14), Date(2025, 12, 14), Date(2025, 12, 14)));
    EXPECT_EQ(std::tuple(nothing.cucet1, nothing.cucet2, nothing.cucet3), std::tuple(0, 0, 0));
    EXPECT_EQ(std::tuple(nothing.devcastka, nothing.ucstr, nothing.doklno, nothing.vsymbol, nothing.nazev),
              std::tuple(Decimal(), false, "", "", ""));
    // The figures still come from the last head, 042, although that statement added no row.
    EXPECT_EQ(run.figures().previousDate, Date(2025, 12, 14));
    EXPECT_EQ(run.told, std::vector{13});
}

TEST(FixedRecords, DamagedFilesGiveNothingThatPassesForTheStatement) {
    // The items are 0.50 with code 0 and 0.05 with code 1, exactly the debit and credit that
    // head() writes, so the totals agree. The opening of 10 000.00 and closing of 10.80 do not
    // follow from them and play no part in that check.
    const QByteArray sound = fileHead + ownHead("041", "20251214", "20251130") +
                             item("0", "000000000000050", "Alfa") + item("1", "000000000000005", "Beta");
    std::vector<StatementLine> soundRows;
    {
        const ChosenFile file(sound);
        ReaderRun run(ownUnit());
        ASSERT_EQ(run.read(baimpkbe, file.path), FileRead);
        ASSERT_TRUE(run.totalsAgree());
        soundRows = run.rows();
    }
    QByteArray merged = sound;
    // Takes out the line end of the third record, at bytes 1423 and 1424, and adds two blanks at
    // the end. The size stays 4 * 475 = 1900, so the size alone cannot give the damage away.
    merged.remove(475 * 3 - 2, 2).append("  ");
    const struct {
        const char* damage;
        QByteArray bytes;
        // The result codes allowed for this damage. Cutting off a whole record leaves 1425 bytes,
        // still a whole number of records, so that file is read; the two-byte letter in Beta makes
        // 1901 bytes, and that file is refused.
        std::vector<int> results;
    } cases[] = {
        {"random bytes of a whole number of records", randomBytes(475 * 4, 7), {FileRead, NotThisFormat}},
        {"random bytes", randomBytes(3000, 8), {NotThisFormat}},
        {"cut short", sound.left(sound.size() - 475), {FileRead}},
        {"cut in a record", sound.left(sound.size() - 100), {NotThisFormat}},
        {"two records on one line", merged, {FileRead}},
        {"a name in another code page lengthens its record",
         QByteArray(sound).replace("Beta", "B\xc4\x9bta"),
         {NotThisFormat}},
        {"an item of no known kind", QByteArray(sound).replace(475 * 2 + 46, 1, "7"), {NotThisFormat}},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.damage);
        const ChosenFile file(input.bytes);
        ReaderRun run(ownUnit());
        const int result = run.read(baimpkbe, file.path);
        EXPECT_TRUE(std::ranges::find(input.results, result) != input.results.end()) << result;
        // Some damaged files may be read, so the result code is not enough: what was read must
        // also not pass for the sound statement.
        EXPECT_FALSE(passesForAStatement(result, run, soundRows));
        if (result != FileRead) {
            EXPECT_TRUE(run.rows().empty());
        }
    }
}

// Lines keyed by the account
// ---------------------------------------------------------------------------------

TEST(AccountKeyedLines, EveryLineIsARowAndTheFiguresComeFromTheLines) {
    // Four lines give three rows, since the line of blanks is passed over. The last line is added
    // without a line end and must still be read.
    const QByteArray lines =
        linesOf({
            RfgLine{"CR", "100.00", "1100.00", "Alfa", "0000351234567890", "2025007", "9"},
            RfgLine{"D", "50.25", "1049.75", "Beta", "12345678", "", "777"},
            "          ",
        }) +
        QByteArray(RfgLine{"C", "0.75", "1050.50", "Gama", "", "", ""});
    const ChosenFile file(lines);
    ReaderRun run(ownUnit());
    ASSERT_TRUE(run.readsWhole(baimprfg, file.path, lines.size()));

    const StatementFigures& figures = run.figures();
    // The previous date is the unit's lastStatement, not a date from the file.
    EXPECT_EQ(figures.previousDate, Date(2025, 11, 30));
    // The first line's credit is taken back from its balance, 1100.00 - 100.00 = 1000.00. From
    // there 1000.00 + 100.75 - 50.25 = 1050.50, the balance on the last line.
    EXPECT_EQ(figures.opening, money(100000));
    EXPECT_EQ(figures.closing, money(105050));
    EXPECT_EQ(figures.debit, money(5025));
    EXPECT_EQ(figures.credit, money(10075));

    ASSERT_EQ(run.rows().size(), 3u);
    const StatementLine& alfa = run.rows()[0];
    EXPECT_EQ(std::tuple(alfa.vypno, alfa.vystdat, alfa.phdat, alfa.rateDate),
              std::tuple(42, Date(2025, 12, 15), Date(2025, 12, 15), Date(2025, 12, 15)));
    EXPECT_EQ(std::tuple(alfa.devcastka, alfa.ucstr), std::tuple(money(10000), true));
    EXPECT_EQ(std::tuple(alfa.cucet1, alfa.cucet2, alfa.cucet3), std::tuple(35, 1234567890, 100));
    // The earlier symbol field wins when both are filled, so the 9 is ignored. Beta leaves it
    // empty and gets 777 from the later field, and Gama has neither and stays empty.
    EXPECT_EQ(std::tuple(alfa.nazev, alfa.vsymbol), std::tuple("Alfa", "2025007"));
    EXPECT_EQ(std::tuple(alfa.doklno, alfa.ksymbol, alfa.ssymbol), std::tuple("", "", ""));

    const StatementLine& beta = run.rows()[1];
    EXPECT_EQ(std::tuple(beta.devcastka, beta.ucstr), std::tuple(money(5025), false));
    // Eight digits are fewer than the ten of a full number, so all of them are the number and the
    // prefix is 0.
    EXPECT_EQ(std::tuple(beta.cucet1, beta.cucet2, beta.cucet3), std::tuple(0, 12345678, 100));
    EXPECT_EQ(beta.vsymbol, "777");
    EXPECT_EQ(std::tuple(run.rows()[2].nazev, run.rows()[2].vsymbol, run.rows()[2].cucet2),
              std::tuple("Gama", "", 0));
    EXPECT_EQ(readBytes(file.path), lines);
}

TEST(AccountKeyedLines, TheOpeningBalanceTakesTheFirstLineBack) {
    const struct {
        const char* side;
        // In hundredths. A credit is subtracted from the balance, 1100.00 - 100.00 = 1000.00, and
        // anything else is added back, 1100.00 + 100.00 = 1200.00. A blank side thus counts as a
        // debit.
        qint64 opening;
    } cases[] = {{"C ", 100000}, {"CR", 100000}, {"D ", 120000}, {"  ", 120000}};
    for (const auto& first : cases) {
        SCOPED_TRACE(first.side);
        const ChosenFile file(RfgLine{first.side, "100.00", "1100.00", "Alfa", "", "", ""});
        ReaderRun run(ownUnit());
        ASSERT_EQ(run.read(baimprfg, file.path), FileRead);
        ASSERT_EQ(run.rows().size(), 1u);
        EXPECT_EQ(run.figures().opening, money(first.opening));
        EXPECT_EQ(run.figures().closing, money(110000));
    }
}

TEST(AccountKeyedLines, TheFileMustBeginWithTheUnitsAccountKey) {
    const struct {
        const char* unitKey;
        QByteArray fileKey;
        // The key is compared over ten places, blanks included: CZK4410 does not match CZK4410XYZ,
        // while the eleven characters of CZK44100001 match on their first ten. An empty unit key
        // is refused even when the file's key is blank too.
        int result;
    } cases[] = {
        {"CZK4410", "CZK4410   ", FileRead},     {"CZK4410", "CZK4410XYZ", NotThisFormat},
        {"CZK44100001", "CZK4410000", FileRead}, {"CZK4411", "CZK4410   ", NotThisFormat},
        {"", "          ", NotThisFormat},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.unitKey);
        BankUnit unit = ownUnit();
        unit.accountKey = input.unitKey;
        RfgLine line{"C", "100.00", "1100.00", "Alfa", "", "", ""};
        line.key = input.fileKey;
        const ChosenFile file(line);
        ReaderRun run(unit);
        EXPECT_EQ(run.read(baimprfg, file.path), input.result);
        EXPECT_EQ(run.rows().size(), input.result == FileRead ? 1u : 0u);
    }
}

TEST(AccountKeyedLines, ALineThatCannotBeReadLeavesNoPartOfTheFile) {
    // This line is sound and comes first in the cases built by withSecond, so the empty rows below
    // show that lines already read are given up when a later one fails.
    const QByteArray first = RfgLine{"C", "100.00", "1100.00", "Alfa", "", "", ""};
    const auto withSecond = [&](const QByteArray& second) { return linesOf({first, second}); };
    // Serves the case cut in the fixed part: 95 places of the second line remain, which ends it
    // inside the balance at places 90 to 104.
    const QByteArray sound = withSecond(RfgLine{"D", "50.00", "1050.00", "Beta", "", "", ""});
    const struct {
        const char* damage;
        QByteArray bytes;
    } cases[] = {
        {"no amount", withSecond(RfgLine{"D", "", "1050.00", "Beta", "", "", ""})},
        {"letters for the amount", withSecond(RfgLine{"D", "5O.00", "1050.00", "Beta", "", "", ""})},
        {"no balance", withSecond(RfgLine{"D", "50.00", "x", "Beta", "", "", ""})},
        {"cut in its fixed part", sound.left(first.size() + 2 + 95)},
        {"an overlong line", withSecond(RfgLine{"D", "50.00", "1050.00", QByteArray(600, 'B'), "", "", ""})},
        {"random bytes after the key", "CZK4410   " + randomBytes(3000, 9)},
        {"random bytes", randomBytes(3000, 10)},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.damage);
        const ChosenFile file(input.bytes);
        ReaderRun run(ownUnit());
        EXPECT_EQ(run.read(baimprfg, file.path), NotThisFormat);
        EXPECT_TRUE(run.rows().empty());
    }

    // The same two-byte letter that makes a 475-byte record file unreadable does no harm here. The
    // name comes after the fixed 104 places, in a field set off by a separator, so a longer name
    // shifts no amount.
    const ChosenFile otherCodePage(withSecond(RfgLine{"D", "50.00", "1050.00", "B\xc4\x9bta", "", "", ""}));
    ReaderRun run(ownUnit());
    ASSERT_EQ(run.read(baimprfg, otherCodePage.path), FileRead);
    ASSERT_EQ(run.rows().size(), 2u);
    EXPECT_EQ(run.rows()[1].devcastka, money(5000));
}

} // namespace
} // namespace tavelorn::bank
