#pragma once

#include "bank/import/statement_file.h"
#include "bank/statement_seeds.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

// What the statement readers' tests share: records built from their layouts, and one reading of a file with
// what the reader told the frame on the way.

namespace tavelorn::bank {

/// A record of blanks with each piece at its position, counted from 1 as the banks' layouts count.
inline QByteArray record(int length, std::initializer_list<std::pair<int, QByteArray>> pieces) {
    QByteArray bytes(length, ' ');
    for (const auto& [from, piece] : pieces)
        bytes.replace(from - 1, piece.size(), piece);
    return bytes;
}

/// Lines joined by CR LF, the last one ended too.
inline QByteArray linesOf(std::initializer_list<QByteArray> lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

inline QByteArray randomBytes(int size, unsigned seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

/// One reading for a unit, recording the messages and the last progress shown.
struct ReaderRun {
    explicit ReaderRun(BankUnit unit) {
        statement.unit = std::move(unit);
        statement.tell = [this](int message) { told.push_back(message); };
        statement.progress = [this](qint64 at, qint64 of) {
            position = at;
            maximum = of;
        };
    }
    ReaderRun(const ReaderRun&) = delete;

    int read(StatementReader reader, const QString& path) {
        keepAsSeed(reader, path);
        return reader(path, statement);
    }
    /// A sound file: read to its end, the progress bar at its size, and nothing told.
    testing::AssertionResult readsWhole(StatementReader reader, const QString& path, qint64 size) {
        const int result = read(reader, path);
        if (result != FileRead)
            return testing::AssertionFailure() << "result " << result;
        if (!told.empty())
            return testing::AssertionFailure() << "told IMPORT " << told.front();
        if (position != size || maximum != size)
            return testing::AssertionFailure()
                   << "progress " << position << " of " << maximum << ", size " << size;
        return testing::AssertionSuccess();
    }
    const std::vector<StatementLine>& rows() const { return statement.lines; }
    const StatementFigures& figures() const { return statement.figures; }

    /// Whether the frame's check of the totals would take the rows for the statement's.
    bool totalsAgree() const {
        Decimal credit, debit;
        for (const StatementLine& row : statement.lines)
            (row.ucstr ? credit : debit) += row.devcastka;
        return credit == statement.figures.credit && debit == statement.figures.debit;
    }

    StatementImport statement;
    std::vector<int> told;
    qint64 position = -1;
    qint64 maximum = -1;
};

/// The fields of a row that the readers set, to compare rows whole.
inline auto fieldsOf(const StatementLine& row) {
    return std::tuple(row.doklno, row.vypno, row.vystdat, row.phdat, row.rateDate, row.devcastka, row.ucstr,
                      row.cucet1, row.cucet2, row.cucet3, row.vsymbol, row.ksymbol, row.ssymbol, row.nazev,
                      row.popis);
}

/// Whether a reading of damaged input could be saved as the statement: it delivered rows whose totals pass
/// the frame's check, and they are not exactly the rows of the sound file.
inline bool passesForAStatement(int result, const ReaderRun& damaged,
                                const std::vector<StatementLine>& sound) {
    if (result != FileRead || damaged.rows().empty() || !damaged.totalsAgree())
        return false;
    if (damaged.rows().size() != sound.size())
        return true;
    for (size_t at = 0; at < sound.size(); ++at)
        if (fieldsOf(damaged.rows()[at]) != fieldsOf(sound[at]))
            return true;
    return false;
}

} // namespace tavelorn::bank
