#pragma once

#include "bank/import/statement_file.h"
#include "bank/statement_seeds.h"
#include "platform/files/files.h"
#include "platform/values/czech.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <random>

// Reading a statement file as the statement frame does, and judging what the frame would make of it.

namespace tavelorn::bank {

/// What one reading gave.
struct Reading {
    int result = -1;
    std::vector<StatementLine> lines;
    StatementFigures figures;
    QList<int> told; ///< the IMPORT messages shown, in order
    QString refusal; ///< what the reader found wrong in a file that it refused
    QList<qint64> positions;
    qint64 size = -1;
};

/// Writes the bytes to a file of their own and reads it, checking that the file is left as it was and that
/// the progress bar only moves on and ends at the end of a file that was read.
inline Reading readFile(StatementReader reader, const QByteArray& bytes, const BankUnit& unit = testUnit()) {
    const TemporaryFolder folder;
    const QString path = folder.path() + "/statement.txt";
    writeBytes(path, bytes);
    keepAsSeed(reader, path);
    Reading reading;
    StatementImport statement;
    statement.unit = unit;
    statement.tell = [&](int message) { reading.told.append(message); };
    statement.progress = [&](qint64 position, qint64 size) {
        reading.positions.append(position);
        reading.size = size;
    };
    reading.result = reader(path, statement);
    reading.lines = statement.lines;
    reading.figures = statement.figures;
    reading.refusal = statement.refusal;
    EXPECT_EQ(reading.result == NotThisFormat, !reading.refusal.isEmpty()) << "a refusal says what is wrong";
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_TRUE(std::ranges::is_sorted(reading.positions));
    if (reading.result == FileRead) {
        EXPECT_EQ(reading.size, std::max<qint64>(bytes.size(), 1));
        EXPECT_EQ(reading.positions.value(reading.positions.size() - 1), bytes.size());
    }
    return reading;
}

/// The statement's figures in one text: previous date, opening, closing, debit, credit, own date.
inline QString describe(const StatementFigures& figures) {
    return QStringList{czech::date(figures.previousDate), figures.opening.toString(2),
                       figures.closing.toString(2),       figures.debit.toString(2),
                       figures.credit.toString(2),        czech::date(figures.statementDate)}
        .join(u'|');
}

/// A line's fields in one text, so that a failure shows the whole line.
inline QString describe(const StatementLine& line) {
    return QStringList{line.doklno,
                       QString::number(line.vypno),
                       czech::date(line.vystdat),
                       czech::date(line.phdat),
                       czech::date(line.rateDate),
                       line.devcastka.toString(2),
                       line.ucstr ? "credit" : "debit",
                       QString("%1-%2/%3").arg(line.cucet1).arg(line.cucet2).arg(line.cucet3),
                       line.vsymbol,
                       line.ksymbol,
                       line.ssymbol,
                       line.nazev,
                       line.popis}
        .join(u'|');
}

inline QStringList describe(const std::vector<StatementLine>& lines) {
    QStringList described;
    for (const StatementLine& line : lines)
        described.append(describe(line));
    return described;
}

/// Whether the frame's check would pass a reading of a file imported for the first time and save its rows:
/// some row has an amount, the sides' totals are the figures, they lead from the opening balance to the
/// closing one where the file gives it, and the statement continues the unit's last one.
inline bool frameWouldSave(const Reading& reading, const BankUnit& unit = testUnit()) {
    Decimal credit, debit;
    bool anyAmount = false;
    for (const StatementLine& line : reading.lines) {
        (line.ucstr ? credit : debit) += line.devcastka;
        anyAmount = anyAmount || !line.devcastka.isZero();
    }
    const StatementFigures& figures = reading.figures;
    const bool continues = unit.balance == figures.opening &&
                           (unit.lastStatement == figures.previousDate ||
                            (!reading.lines.empty() && unit.lastStatement == reading.lines.front().vystdat));
    const bool closes = !figures.closingGiven || figures.opening + credit - debit == figures.closing;
    return reading.result == FileRead && anyAmount && credit == figures.credit && debit == figures.debit &&
           closes && continues;
}

/// Reads every shorter piece of a sound file from its start: a piece from which the frame would save
/// anything must give all the rows of the whole file. In a format that ends in an item, nothing tells a name
/// cut in the last item from a short one, so `lastNameMayBeCut` leaves that one name out.
inline void expectNoCutFileIsSaved(StatementReader reader, const QByteArray& whole,
                                   bool lastNameMayBeCut = false) {
    const auto describeCut = [&](std::vector<StatementLine> lines) {
        if (lastNameMayBeCut && !lines.empty())
            lines.back().nazev.clear();
        return describe(lines);
    };
    const Reading full = readFile(reader, whole);
    ASSERT_TRUE(frameWouldSave(full));
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const Reading cut = readFile(reader, whole.left(length));
        EXPECT_TRUE(cut.result == FileRead || (cut.result == NotThisFormat && cut.lines.empty()))
            << cut.result;
        if (frameWouldSave(cut)) {
            EXPECT_EQ(describeCut(cut.lines), describeCut(full.lines)) << "cut after " << length << " bytes";
        }
    }
}

/// Random bytes, after a beginning that a reader takes, give nothing that the frame would save.
inline void expectRandomBytesAreNotSaved(StatementReader reader, const QByteArray& beginning) {
    const QByteArray alphabet = QByteArray("0123456789,.:;/?-+\"\r\n CDRFNTSVKxyz\x8a\x9e\xe8\xff") + '\0';
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        QByteArray bytes = seed % 2 ? beginning : QByteArray();
        const int length = int(random() % 1500);
        for (int i = 0; i < length; ++i)
            bytes.append(seed % 3 ? alphabet[random() % alphabet.size()] : char(random() % 256));
        const Reading reading = readFile(reader, bytes);
        EXPECT_TRUE(reading.result == FileRead || reading.result == NotThisFormat) << "seed " << seed;
        EXPECT_FALSE(frameWouldSave(reading)) << "seed " << seed;
    }
}

} // namespace tavelorn::bank
