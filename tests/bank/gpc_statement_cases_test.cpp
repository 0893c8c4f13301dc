#include "bank/import/gpc.h"
#include "bank/import/readers.h"

#include "bank/gpc_records.h"
#include "gpc_unit.h"
#include "platform/files/files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

namespace tavelorn::bank {
namespace {

using namespace gpc;

/// Reads GPC files into the unit of 0-1234567890/0800, its last statement of 31 March 2026 closing at 10 000.
class GpcStatementCases : public testing::Test {
protected:
    TemporaryFolder folder;

    struct Read {
        int result;
        StatementImport import;
        std::vector<int> told;
        std::vector<std::pair<qint64, qint64>> progress;
    };

    Read read(StatementReader reader, const QByteArray& bytes, StatementImport reading = gpcUnitImport()) {
        const QString path = folder.path() + "/vypis.gpc";
        writeBytes(path, bytes);
        Read got{0, {}, {}, {}};
        reading.tell = [&](int message) { got.told.push_back(message); };
        reading.progress = [&](qint64 at, qint64 size) { got.progress.emplace_back(at, size); };
        got.result = reader(path, reading);
        got.import = std::move(reading);
        return got;
    }
};

// A balance's sign stands behind its 14 digits: "-" makes it negative, "+", "0" or a blank leave it positive.
TEST_F(GpcStatementCases, TheSignPositionOfAHeadersBalances) {
    const struct {
        char sign;
        Decimal opening;
    } cases[] = {{'-', Decimal(-500)}, {'+', Decimal(500)}, {'0', Decimal(500)}, {' ', Decimal(500)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.sign));
        QByteArray head = header({.opening = 50000, .closing = 70000, .debit = 0, .credit = 0}, false);
        head[59] = c.sign; // position 60
        head[74] = '-';    // position 75: the closing balance below zero
        const Read got = read(&baimpabo, crlf({head}));
        ASSERT_EQ(got.result, FileRead) << got.import.refusal.toStdString();
        EXPECT_EQ(got.import.figures.opening, c.opening);
        EXPECT_EQ(got.import.figures.closing, Decimal(-700));
    }
}

// The variable symbol is read as a whole number: leading blanks skipped, reading stops at the first
// character that is not a digit, written back without leading zeros; blanks give "0".
TEST_F(GpcStatementCases, TheVariableSymbolIsTheNumberAtTheStartOfItsField) {
    const struct {
        QByteArray field;
        QString symbol;
    } cases[] = {
        {"      0042", "42"}, {"  12AB3456", "12"}, {"          ", "0"}, {"1234567890", "1234567890"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        const Read got =
            read(&baimpabo, crlf({header({.credit = 12345}, false), line({.symbol = c.field}, false)}));
        ASSERT_EQ(got.import.lines.size(), 1u);
        EXPECT_EQ(got.import.lines[0].vsymbol, c.symbol);
    }
}

// In a member whose statement has only "075" lines, a "076" record ends the statement's lines; the "075"
// after it belongs to no statement and is skipped. Where "076" to "079" belong to the statement, they are
// skipped and the lines after them are still its lines.
TEST_F(GpcStatementCases, ARecordOfTypes076To079EndsOrContinuesTheStatementByMember) {
    const QByteArray extra = "076" + QByteArray(125, ' ');
    const struct {
        const char* name;
        bool reordered;
        std::size_t rows; // with the closing row of 0 that baimpokb appends
    } members[] = {
        {"BAIMPABO", false, 1}, {"BAIMPKMB", true, 1}, {"BAIMPOIB", false, 2}, {"BAIMPOKB", true, 3}};
    for (const auto& member : members) {
        SCOPED_TRACE(member.name);
        const QByteArray file = crlf({header({.credit = 24690}, member.reordered),
                                      line({.transaction = "0000000000001"}, member.reordered), extra,
                                      line({.transaction = "0000000000002"}, member.reordered)});
        const Read got = read(statementReader(member.name), file);
        ASSERT_EQ(got.result, FileRead) << got.import.refusal.toStdString();
        EXPECT_TRUE(got.told.empty());
        ASSERT_EQ(got.import.lines.size(), member.rows);
        EXPECT_EQ(got.import.lines[0].doklno, "0000000000001");
        if (member.rows > 1) {
            EXPECT_EQ(got.import.lines[1].doklno, "0000000000002");
        }
    }
}

// baimpokb closes every statement with a row of 0: a statement of three lines gives four rows, and one
// without lines a single row of 0 dated with the statement.
TEST_F(GpcStatementCases, EveryStatementOfBaimpokbEndsInARowOfNothing) {
    const QByteArray file = crlf(
        {header({.closing = 1037035, .credit = 37035, .statement = 7}, true),
         line({.transaction = "1", .date = "010426"}, true),
         line({.transaction = "2", .date = "010426"}, true),
         line({.transaction = "3", .date = "020426"}, true),
         header(
             {.previous = "010426", .date = "030426", .opening = 1037035, .closing = 1037035, .statement = 8},
             true)});
    const Read got = read(&baimpokb, file);
    ASSERT_EQ(got.result, FileRead) << got.import.refusal.toStdString();
    ASSERT_EQ(got.import.lines.size(), 5u);
    const StatementLine& closing = got.import.lines[3];
    EXPECT_TRUE(closing.devcastka.isZero());
    EXPECT_EQ(closing.vystdat, Date(2026, 4, 2)) << "the date of the statement's last line";
    const StatementLine& alone = got.import.lines[4];
    EXPECT_TRUE(alone.devcastka.isZero());
    EXPECT_EQ(alone.vypno, 8);
    EXPECT_EQ(alone.vystdat, Date(2026, 4, 3)) << "a statement without lines: its own date";
    EXPECT_EQ(alone.phdat, Date(2026, 4, 3));
    EXPECT_EQ(got.import.figures.statementDate, Date(2026, 4, 3));
}

// baimpocs keeps the header's previous date only for a statement closing on the unit's balance that repeats
// a recorded transaction whose number is neither empty nor begins with ten zeros; else the unit's date.
TEST_F(GpcStatementCases, BaimpocsTakesTheUnitsDateUnlessARealTransactionRepeats) {
    const struct {
        const char* what;
        QByteArray transaction;
        qint64 closing;
        Date previous;
    } cases[] = {
        {"a real transaction", "0000000012345", 1000000, Date(2026, 3, 15)},
        {"ten zeros first", "0000000000123", 1000000, Date(2026, 3, 31)},
        {"no number", "             ", 1000000, Date(2026, 3, 31)},
        {"another closing balance", "0000000012345", 1000100, Date(2026, 3, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StatementImport known = gpcUnitImport();
        const QString repeated = QString::fromLatin1(c.transaction);
        known.recorded = [repeated](const QString& doklno) { return doklno == repeated; };
        const QByteArray file =
            crlf({header({.previous = "150326", .closing = c.closing, .credit = 12345}, true),
                  line({.transaction = c.transaction}, true)});
        const Read got = read(&baimpocs, file, known);
        ASSERT_EQ(got.result, FileRead) << got.import.refusal.toStdString();
        EXPECT_EQ(got.import.figures.previousDate, c.previous);
    }
}

// baimpkmb moves the unit's date itself only when it read no line, no totals, and the statement follows on
// the unit's date and balance.
TEST_F(GpcStatementCases, BaimpkmbMovesTheDateOnlyForAnEmptyStatementThatFollows) {
    EXPECT_EQ(read(&baimpkmb, crlf({header({}, true)})).import.newLastStatement, Date(2026, 4, 1));
    EXPECT_FALSE(read(&baimpkmb, crlf({header({.previous = "150326"}, true)})).import.newLastStatement)
        << "another previous date";
    EXPECT_FALSE(read(&baimpkmb, crlf({header({.opening = 900000}, true)})).import.newLastStatement)
        << "another opening balance";
    EXPECT_FALSE(read(&baimpkmb, crlf({header({.credit = 100}, true)})).import.newLastStatement)
        << "a credit total";
    EXPECT_FALSE(
        read(&baimpkmb, crlf({header({.credit = 12345}, true), line({}, true)})).import.newLastStatement)
        << "a line was read";
}

// The progress bar runs to the size of the file that is read, past a record that no statement takes.
TEST_F(GpcStatementCases, TheProgressEndsAtTheFilesSize) {
    const QByteArray file =
        crlf({header({.credit = 12345}, false), line({}, false), "076" + QByteArray(125, ' ')});
    const Read got = read(&baimpabo, file);
    ASSERT_EQ(got.result, FileRead);
    ASSERT_FALSE(got.progress.empty());
    for (const auto& [at, size] : got.progress)
        EXPECT_EQ(size, file.size());
    EXPECT_EQ(got.progress.back().first, file.size());
}

// A date that no calendar has, 31 April for a statement or 30 February for a line that the member dates by
// itself, makes the file unreadable: it is refused whole, naming its record, with no row.
TEST_F(GpcStatementCases, ADateThatDoesNotExistRefusesTheFile) {
    const struct {
        const char* what;
        StatementReader reader;
        QByteArray bytes;
        const char* record;
    } cases[] = {
        {"statement of 31 April", &baimpabo, crlf({header({.date = "310426"}, false), line({}, false)}),
         "záznam 1"},
        {"line of 30 February", &baimpokb, crlf({header({}, true), line({.date = "300226"}, true)}),
         "záznam 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Read got = read(c.reader, c.bytes);
        EXPECT_EQ(got.result, NotThisFormat);
        EXPECT_TRUE(got.import.lines.empty());
        EXPECT_TRUE(got.import.refusal.startsWith(c.record)) << got.import.refusal.toStdString();
    }
}

} // namespace
} // namespace tavelorn::bank
