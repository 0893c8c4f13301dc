#pragma once

// What the tests of the statement readers share with the statement fuzzer (tests/fuzz/statement_fuzzer.cpp):
// the unit they read for, where the files of a reader are, and the files that the tests build, kept as the
// fuzzer's first inputs so that it starts from statements that reach the lines.

#include "bank/import/readers.h"
#include "platform/files/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace tavelorn::bank {

/// A unit with the account 19-2000145399/0800, whose last statement of 31.12.2025 closed at 10 000.00.
inline BankUnit testUnit() {
    BankUnit unit;
    unit.prefix = 19;
    unit.number = 2000145399;
    unit.bankCode = 800;
    unit.accountKey = "19-2000145399";
    unit.currency = "Kč";
    unit.lastStatement = Date(2025, 12, 31);
    unit.balance = 10000;
    unit.workingDate = Date(2026, 1, 15);
    return unit;
}

/// Stands between the two files of a format of two files in one input of the fuzzer.
inline constexpr char filePairMarker[] = "\n--8<--\n";

inline const NamedReader& namedReader(StatementReader read) {
    const auto readers = statementReaders();
    const auto found = std::ranges::find(readers, read, &NamedReader::read);
    if (found == readers.end())
        throw std::logic_error("a statement reader that the table of readers lacks");
    return *found;
}

/// The file of a pair beside the chosen one, `which` 0 or 1.
inline QString pairFile(const NamedReader& reader, const QString& chosen, int which) {
    const QFileInfo file(chosen);
    QString name = QString::fromLatin1(reader.pair[which]);
    name.replace(u'*', file.completeBaseName());
    return file.dir().filePath(name);
}

/// When TAVELORN_STATEMENT_SEEDS names a folder, keeps the file that a test gives a reader there, as an input
/// of the fuzzer: the reader's place in statementReaders() as its first byte, then the file, or the two files
/// of a pair with the marker between them.
inline void keepAsSeed(StatementReader read, const QString& chosen) {
    const QString folder = qEnvironmentVariable("TAVELORN_STATEMENT_SEEDS");
    if (folder.isEmpty())
        return;
    const NamedReader& reader = namedReader(read);
    const auto bytesOf = [](const QString& path) {
        return fileExists(path) ? readBytes(path) : QByteArray();
    };
    QByteArray input(1, char(&reader - statementReaders().data()));
    if (reader.pair[0])
        input += bytesOf(pairFile(reader, chosen, 0)) + filePairMarker + bytesOf(pairFile(reader, chosen, 1));
    else
        input += bytesOf(chosen);
    const QByteArray hash = QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex().left(16);
    writeBytes(QDir(folder).filePath(QString::fromLatin1(reader.name) + u'-' + QString::fromLatin1(hash)),
               input);
}

} // namespace tavelorn::bank
