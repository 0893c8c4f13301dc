/*
 * Runs the GPC readers of five members on generated files and checks the rows, figures, messages
 * and refusals they give. The tests build bytes with header(), line() and crlf(); the fixture's
 * read() writes them to a temporary file, calls the reader and hands back what it left in the
 * StatementImport. The members table holds the differences of layout, and the other tests go into
 * single rules, often on baimpabo.
 */
#include "bank/import/gpc.h"
#include "bank/import/readers.h"

#include "bank/gpc_records.h"
#include "gpc_unit.h"
#include "platform/files/files.h"
#include "reader_run.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

using namespace gpc;

class GpcFile : public testing::Test {
protected:
    TemporaryFolder folder;

    struct Read {
        int result;
        StatementImport import;
        std::vector<int> told;
    };

    Read read(StatementReader reader, const QByteArray& bytes, StatementImport reading) {
        const QString path = folder.path() + "/vypis.gpc";
        writeBytes(path, bytes);
        std::vector<int> told;
        reading.tell = [&](int message) { told.push_back(message); };
        const int result = reader(path, reading);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns Read.
        EXPECT_EQ(readBytes(path), bytes) << "the bank's file stays as it came";
        return {result, std::move(reading), told};
    }
    Read read(StatementReader reader, const QByteArray& bytes) {
        return read(reader, bytes, gpcUnitImport());
    }
};

struct MemberCase {
    const char* name;
    bool reordered;
    // Place, counted from 1, inside the ten characters of the constant symbol where the four
    // digits of the bank code begin.
    int bankCodeAt;
    bool lineDates;
    bool previousFromUnit;
    bool statementDate;
    size_t rows; // with the closing row of 0 where the member appends one
};

const MemberCase members[] = {
    {"BAIMPKMB", true, 3, false, false, false, 2}, {"BAIMPABO", false, 5, false, false, false, 2},
    {"BAIMPOCS", true, 3, false, true, false, 2},  {"BAIMPOIB", false, 3, true, true, true, 2},
    {"BAIMPOKB", true, 3, true, false, true, 3},
};

TEST_F(GpcFile, EveryMemberReadsTheStatementInItsOwnLayout) {
    for (const MemberCase& member : members) {
        SCOPED_TRACE(member.name);
        StatementReader reader = statementReader(member.name);
        ASSERT_NE(reader, nullptr);
        // Code 1 marks a payment out. The blanks and zeros before the symbol must not reach the
        // row, where 42 is expected, and the date of 3 April shows only in members that date rows
        // by line.
        Line paid{.cents = 20000, .code = '1', .symbol = "  00000042", .date = "030426"};
        // The bank code stands where the member reads it: 0800 at 3-6, 0300 at 5-8.
        paid.constant = member.bankCodeAt == 3 ? "0008000000" : "0000030000";
        const QByteArray file =
            crlf({header({.opening = 1000000, .closing = 1002345, .debit = 20000, .credit = 12345},
                         member.reordered),
                  line({}, member.reordered), line(paid, member.reordered)});
        const Read got = read(reader, file);
        ASSERT_EQ(got.result, FileRead);
        EXPECT_TRUE(got.told.empty());
        const StatementImport& statement = got.import;
        ASSERT_EQ(statement.lines.size(), member.rows);
        const StatementFigures& figures = statement.figures;
        EXPECT_EQ(figures.opening, Decimal(10000));
        EXPECT_EQ(figures.closing, Decimal::fromScaled(1002345, 2));
        EXPECT_EQ(figures.debit, Decimal(200));
        EXPECT_EQ(figures.credit, Decimal::fromScaled(12345, 2));
        // Header and unit both give 31 March here, so this holds for each member; MembersOwnSteps
        // tells the two sources apart.
        EXPECT_EQ(figures.previousDate, Date(2026, 3, 31));
        EXPECT_EQ(figures.statementDate, member.statementDate ? Date(2026, 4, 1) : Date());

        const StatementLine& received = statement.lines[0];
        EXPECT_EQ(received.vypno, 7);
        EXPECT_EQ(received.doklno, "0000000012345");
        EXPECT_TRUE(received.ucstr);
        EXPECT_EQ(received.devcastka, Decimal::fromScaled(12345, 2));
        EXPECT_EQ(received.cucet1, 19);
        EXPECT_EQ(received.cucet2, 2000145399);
        // The variable symbol loses its leading zeros, 0020260001 to 20260001, while the constant
        // and specific symbols keep all ten digits.
        EXPECT_EQ(received.vsymbol, "20260001");
        EXPECT_EQ(received.ksymbol, "0008000308");
        // This line has the default constant 0008000308 for each member: places 3-6 hold 0800 and
        // places 5-8 hold 0003, hence 800 or 3.
        EXPECT_EQ(received.cucet3, member.bankCodeAt == 3 ? 800 : 3);
        EXPECT_EQ(received.ssymbol, "0000000077");
        EXPECT_EQ(received.nazev, "ALFA SPOL");
        EXPECT_EQ(received.vystdat, member.lineDates ? Date(2026, 4, 2) : Date(2026, 4, 1));
        EXPECT_EQ(received.phdat, received.vystdat);
        EXPECT_EQ(received.rateDate, received.vystdat);

        const StatementLine& sent = statement.lines[1];
        EXPECT_FALSE(sent.ucstr);
        // The amount of a payment out stays positive; ucstr carries the direction.
        EXPECT_EQ(sent.devcastka, Decimal(200));
        EXPECT_EQ(sent.vsymbol, "42");
        EXPECT_EQ(sent.cucet3, member.bankCodeAt == 3 ? 800 : 300);
        EXPECT_EQ(sent.vystdat, member.lineDates ? Date(2026, 4, 3) : Date(2026, 4, 1));
        // Only BAIMPOKB has a third row. It has no amount, account or text, but it is dated 3
        // April like the line before it.
        if (member.rows == 3) {
            const StatementLine& closing = statement.lines[2];
            EXPECT_TRUE(closing.devcastka.isZero());
            EXPECT_TRUE(closing.doklno.isEmpty() && closing.vsymbol.isEmpty() && closing.nazev.isEmpty());
            EXPECT_EQ(closing.cucet1 + closing.cucet2 + closing.cucet3, 0);
            EXPECT_EQ(closing.vystdat, Date(2026, 4, 3)) << "the dates of the statement's last line";
        }
    }
}

TEST_F(GpcFile, AccountingCodesGiveTheSideAndTheSignOfReversals) {
    // Codes 1 and 4 are the debit side, 2 and 5 the credit side. A reversal keeps its side and
    // turns the amount negative, so code 4 with 123.45 gives -123.45 and ucstr false.
    const struct {
        char code;
        bool credit;
        Decimal amount;
    } cases[] = {{'1', false, Decimal::fromScaled(12345, 2)},
                 {'2', true, Decimal::fromScaled(12345, 2)},
                 {'4', false, Decimal::fromScaled(-12345, 2)},
                 {'5', true, Decimal::fromScaled(-12345, 2)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Read got = read(&baimpabo, crlf({header({}, false), line({.code = c.code}, false)}));
        ASSERT_EQ(got.import.lines.size(), 1u);
        EXPECT_EQ(got.import.lines[0].ucstr, c.credit);
        EXPECT_EQ(got.import.lines[0].devcastka, c.amount);
    }
    EXPECT_EQ(read(&baimpabo, crlf({header({}, false), line({.symbol = "0000000000"}, false)}))
                  .import.lines[0]
                  .vsymbol,
              "0");
}

TEST_F(GpcFile, StatementsAndLinesOfAnotherAccountAreToldAndSkipped) {
    const QByteArray file =
        crlf({header({.number = 999, .statement = 1}, false), line({.ownNumber = 999}, false),
              header({.statement = 2}, false), line({.ownNumber = 555}, false),
              line({.transaction = "0000000000002"}, false)});
    const Read got = read(&baimpabo, file);
    EXPECT_EQ(got.result, FileRead);
    // Three records name other accounts, the header and line of 999 and the line of 555, yet two
    // messages are expected, so one of the three is skipped silently.
    EXPECT_EQ(got.told, (std::vector<int>{12, 13}));
    ASSERT_EQ(got.import.lines.size(), 1u);
    EXPECT_EQ(got.import.lines[0].doklno, "0000000000002");
    EXPECT_EQ(got.import.lines[0].vypno, 2);
}

TEST_F(GpcFile, TwoStatementsFollowOnTheUnitWithTheFirstAndEndWithTheSecond) {
    // 1 April: 1.00 + 123.45 = 124.45; 2 April: 124.45 + 123.45 = 247.90.
    const auto file = [](qint64 secondOpening) {
        // The closing balance moves with secondOpening, so each statement adds up by itself and
        // the argument decides only whether the second follows on the first.
        return crlf({header({.opening = 100, .closing = 12445, .credit = 12345, .statement = 1}, false),
                     line({.transaction = "1"}, false),
                     header({.previous = "010426",
                             .date = "020426",
                             .opening = secondOpening,
                             .closing = secondOpening + 12345,
                             .credit = 12345,
                             .statement = 2},
                            false),
                     line({.transaction = "2"}, false)});
    };
    const Read got = read(&baimpabo, file(12445));
    ASSERT_EQ(got.result, FileRead);
    ASSERT_EQ(got.import.lines.size(), 2u);
    EXPECT_EQ(got.import.lines[0].vypno, 1);
    EXPECT_EQ(got.import.lines[1].vypno, 2);
    EXPECT_EQ(got.import.lines[1].vystdat, Date(2026, 4, 2));
    // The file gives one set of figures: opening balance and previous date from the first
    // statement, closing balance from the second, and the credits added, 12345 + 12345 = 24690.
    const StatementFigures& figures = got.import.figures;
    EXPECT_EQ(figures.previousDate, Date(2026, 3, 31));
    EXPECT_EQ(figures.opening, Decimal::fromScaled(100, 2));
    EXPECT_EQ(figures.credit, Decimal::fromScaled(24690, 2));
    EXPECT_EQ(figures.closing, Decimal::fromScaled(24790, 2));

    // A second statement that does not take up the first's closing balance leaves a statement out.
    const Read gap = read(&baimpabo, file(200));
    EXPECT_EQ(gap.result, NotThisFormat);
    // Even the first statement, which is sound, gives no row: the file is taken whole or not at
    // all.
    EXPECT_TRUE(gap.import.lines.empty());
    EXPECT_EQ(gap.import.refusal, "záznam 3: počáteční zůstatek 2. výpisu v souboru (2,00) nenavazuje na "
                                  "konečný zůstatek výpisu před ním (124,45)");
}

TEST_F(GpcFile, TheLastRecordCountsWithoutItsLineEnd) {
    QByteArray file = crlf({header({}, false), line({}, false)});
    // Drops the last CR and LF, so the file ends at 258 bytes, right after the 128th byte of the
    // line record.
    file.chop(2);
    EXPECT_EQ(read(&baimpabo, file).import.lines.size(), 1u);
}

TEST_F(GpcFile, OneExtraByteFailsOnlyWhereLfRecordsAreLookedFor) {
    const QByteArray file = crlf({header({}, false), line({}, false)}) + "\x1a";
    for (const char* name : {"BAIMPKMB", "BAIMPABO", "BAIMPOCS", "BAIMPOIB", "BAIMPOKB"}) {
        SCOPED_TRACE(name);
        // Only the result is compared, so one file with plain account order serves all five names,
        // though three of them expect the digits reordered.
        const bool lf = QByteArray(name) == "BAIMPOIB";
        EXPECT_EQ(read(statementReader(name), file).result, lf ? NotThisFormat : FileRead);
    }
}

TEST_F(GpcFile, LfRecordsGiveTheSameRowsAsCrLfRecords) {
    const QList<QByteArray> records{header({}, false), line({}, false), "076" + QByteArray(125, 'x'),
                                    line({.transaction = "2"}, false)};
    // An LF record takes 129 bytes, a CRLF one 130. The 076 and 999 records stand between the two
    // lines, so the second row appears only if the reader goes on past them.
    QByteArray lf;
    for (const QByteArray& record : records) {
        lf += record + "\n";
        if (record.startsWith("076"))
            lf += "999" + QByteArray(125, 'y') + "\n"; // left out by the rewrite
    }
    const Read fromLf = read(&baimpoib, lf);
    const Read fromCrLf = read(&baimpoib, crlf(records));
    ASSERT_EQ(fromLf.result, FileRead);
    ASSERT_EQ(fromLf.import.lines.size(), 2u);
    ASSERT_EQ(fromCrLf.import.lines.size(), 2u);
    for (size_t at = 0; at < 2; ++at) {
        EXPECT_EQ(fromLf.import.lines[at].doklno, fromCrLf.import.lines[at].doklno);
        EXPECT_EQ(fromLf.import.lines[at].devcastka, fromCrLf.import.lines[at].devcastka);
    }
}

TEST_F(GpcFile, ACenturyComesFromTheWorkingYearWhereTheMemberSaysSo) {
    StatementImport reading = gpcUnitImport();
    // The line's year is just 24, and with a working year of 2025 it must become 2024. The row
    // shows it because baimpokb dates rows by their own line.
    reading.unit.workingDate = Date(2025, 6, 1);
    const Read got = read(&baimpokb, crlf({header({}, true), line({.date = "311224"}, true)}), reading);
    EXPECT_EQ(got.import.lines[0].vystdat, Date(2024, 12, 31));
}

TEST_F(GpcFile, DamagedFilesAreRefusedWithoutARow) {
    const QByteArray sound = crlf({header({}, false), line({}, false), line({.transaction = "2"}, false)});
    QByteArray overlong = sound;
    overlong.insert(130 + 100, "ABC");
    QByteArray wrongCodePage = sound;
    // Nine characters, three of them two bytes long in UTF-8, put 12 bytes in place of 9 and
    // stretch the record from 128 to 131.
    wrongCodePage.replace("ALFA SPOL", QString("ČEŠTINA Ř").toUtf8());
    QByteArray badAmount = sound;
    // Record 2 starts at offset 130, after 128 bytes and a line end. Offset 50 inside it is
    // position 51, the third digit of the amount that starts at position 49.
    badAmount.replace(130 + 50, 1, "x");
    QByteArray zeroedLine = sound;
    // Exactly 128 bytes change and the line end stays, so the record has the right length and is
    // refused for its type.
    zeroedLine.replace(130, 128, QByteArray(128, '\0'));
    QByteArray wipedLine = sound;
    wipedLine.replace(130, 128, QByteArray(128, '0'));
    const QString text = QString::fromLatin1(sound);
    // Two bytes for each of the 390 characters make 780, six times 130, but zero bytes now split
    // the digits of the record type.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const struct {
        const char* what;
        QByteArray bytes;
        QString refusal;
    } cases[] = {
        {"truncated", sound.left(sound.size() - 40), "záznam 3: má 90 znaků místo 128"},
        {"overlong line", overlong, "záznam 2: má 131 znaků místo 128"},
        {"wrong code page", wrongCodePage, "záznam 2: má 131 znaků místo 128"},
        {"random bytes", randomBytes(1001, 13), ""},
        {"random records", randomBytes(1300, 13),
         "záznam 1: není záznam výpisu GPC (začíná typem 074 až 079)"},
        {"UTF-16", utf16, "záznam 1: není záznam výpisu GPC (začíná typem 074 až 079)"},
        {"letter in an amount", badAmount, "záznam 2: částka „00x000012345“ není číslo"},
        {"line record of zero bytes", zeroedLine,
         "záznam 2: není záznam výpisu GPC (začíná typem 074 až 079)"},
        {"line record of zeros", wipedLine, "záznam 2: není záznam výpisu GPC (začíná typem 074 až 079)"},
        {"empty", "", "v souboru není hlavička výpisu (záznam 074)"},
        {"lines without a header", crlf({line({}, false)}), "v souboru není hlavička výpisu (záznam 074)"},
    };
    ASSERT_EQ(utf16.size() % 130, 0) << "so that the size test lets it through";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read got = read(&baimpabo, c.bytes);
        EXPECT_EQ(got.result, NotThisFormat);
        EXPECT_TRUE(got.import.lines.empty());
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(got.import.refusal, c.refusal);
        }
        EXPECT_FALSE(got.import.refusal.isEmpty());
    }
    // Calls the reader directly, because read() would create the file first. The temporary import
    // lives until the end of this statement.
    EXPECT_EQ(baimpabo(folder.path() + "/none.gpc", *std::make_unique<StatementImport>()), CannotOpen);
}

TEST_F(GpcFile, MembersOwnSteps) {
    // An empty reading that fits the unit moves its last statement date; an empty file is no statement.
    StatementImport fresh = gpcUnitImport();
    // With no last date and a zero balance, the unit would fit a reading that found nothing, so a
    // match alone must not turn an empty file into a statement.
    fresh.unit.lastStatement = Date();
    fresh.unit.balance = Decimal(0);
    EXPECT_EQ(read(&baimpkmb, "", fresh).result, NotThisFormat);
    EXPECT_FALSE(read(&baimpkmb, "", fresh).import.newLastStatement);
    EXPECT_EQ(read(&baimpkmb, crlf({header({.opening = 1000000}, true)})).import.newLastStatement,
              Date(2026, 4, 1));

    // A statement without lines still gives its closing row of 0.
    EXPECT_EQ(read(&baimpokb, crlf({header({}, true)})).import.lines.size(), 1u);

    // The previous date holds only for a statement that ends on the unit's balance and repeats a
    // transaction of the unit.
    const QByteArray file = crlf({header({.previous = "150326", .closing = 1000000}, true), line({}, true)});
    EXPECT_EQ(read(&baimpocs, file).import.figures.previousDate, Date(2026, 3, 31));
    StatementImport known = gpcUnitImport();
    // The bytes are the same as in the run before; only this answer differs. It knows the default
    // line's number, so the header's 15 March now stands.
    known.recorded = [](const QString& doklno) { return doklno == "0000000012345"; };
    EXPECT_EQ(read(&baimpocs, file, known).import.figures.previousDate, Date(2026, 3, 15));
}

} // namespace
} // namespace tavelorn::bank
