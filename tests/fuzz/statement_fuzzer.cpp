// The libFuzzer target of `tools/fuzz statements`. The first byte of an input chooses a reader of
// statementReaders(), the rest is the file it reads (for a format of two files, both, split at the marker).
// Any result the readers may give is a proper answer; a crash, an exception, another result, a changed file,
// a progress bar beyond the file or a message that is not IMPORT 12 or 13 is a finding. So is what a reader
// keeps and tells against its result: a refused file that leaves a line, a refusal that does not say what is
// wrong, and a second reading of the same file that keeps other lines or figures.

#include "bank/import/readers.h"
#include "bank/statement_seeds.h"
#include "fuzz/fuzz_input.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"

#include <QDir>
#include <QTemporaryDir>

namespace tavelorn::bank {
namespace {

constexpr fuzz::Findings finding{"statement"};

const QTemporaryDir& folder() {
    static const QTemporaryDir made;
    return made;
}

/// The accounts that the readers' tests read for, so that the files they build pass the account check.
std::vector<BankUnit> units() {
    const BankUnit unit = testUnit();
    BankUnit keyed = unit;
    keyed.bankCode = 100;
    keyed.accountKey = "CZK4410";
    return {unit, keyed};
}

/// Writes the file or the two files of the input, and gives the path that the reader is given.
QString writeInput(const NamedReader& reader, const QByteArray& content) {
    const QDir dir(folder().path());
    for (const QString& left : dir.entryList(QDir::Files))
        removeFile(dir.filePath(left));
    const QString chosen = dir.filePath(
        reader.pair[0] ? QString::fromLatin1(reader.pair[0]).replace(u'*', QStringLiteral("VYPIS"))
                       : QStringLiteral("VYPIS.TXT"));
    if (!reader.pair[0]) {
        writeBytes(chosen, content);
        return chosen;
    }
    const qsizetype marker = content.indexOf(filePairMarker);
    writeBytes(pairFile(reader, chosen, 0), marker < 0 ? content : content.left(marker));
    if (marker >= 0)
        writeBytes(pairFile(reader, chosen, 1), content.mid(marker + qstrlen(filePairMarker)));
    return chosen;
}

/// What a reading kept, in one text, so that two readings can be compared.
QByteArray kept(const StatementImport& statement) {
    const StatementFigures& figures = statement.figures;
    QByteArray text =
        QByteArray::number(statement.lines.size()) + '|' + figures.opening.toString(2).toLatin1() + '|' +
        figures.closing.toString(2).toLatin1() + '|' + figures.debit.toString(2).toLatin1() + '|' +
        figures.credit.toString(2).toLatin1() + '|' + QByteArray::number(figures.previousDate.dayNumber()) +
        '|' + QByteArray::number(figures.statementDate.dayNumber()) + '|' + statement.refusal.toUtf8();
    for (const StatementLine& line : statement.lines)
        text += '|' + line.devcastka.toString(2).toLatin1() + (line.ucstr ? 'C' : 'D') +
                line.doklno.toUtf8() + line.vsymbol.toUtf8();
    return text;
}

/// Checks what a reading kept and told against its result.
void judge(int result, const StatementImport& statement) {
    if (result == FileRead)
        return;
    if (!statement.lines.empty())
        finding("a refused file left lines");
    if (result == NotThisFormat && statement.refusal.isEmpty())
        finding("a refusal that does not say what is wrong");
}

void read(const NamedReader& reader, const BankUnit& unit, const QByteArray& content) {
    const QString path = writeInput(reader, content);
    const QByteArray before = readBytes(path);
    std::optional<QByteArray> first;
    for (int reading = 0; reading < 2; ++reading) {
        StatementImport statement;
        statement.unit = unit;
        statement.tell = [](int message) {
            if (message != 12 && message != 13)
                finding("a message other than IMPORT 12 or 13");
        };
        statement.progress = [&](qint64 position, qint64 size) {
            if (position < 0 || position > size)
                finding("the progress bar went beyond the file");
        };
        try {
            const int result = reader.read(path, statement);
            if (result != FileRead && result != CannotOpen && result != CannotPosition &&
                result != NotThisFormat)
                finding("a result that the frame does not know");
            judge(result, statement);
        } catch (const std::exception& error) {
            finding(error.what());
        }
        if (readBytes(path) != before)
            finding("the reader changed its file");
        const QByteArray now = kept(statement);
        if (first && *first != now)
            finding("a second reading of the same file kept something else");
        first = now;
    }
}

} // namespace
} // namespace tavelorn::bank

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavelorn::Clock::set(tavelorn::DateTime(tavelorn::Date(2026, 1, 15), 9, 30));
    if (tavelorn::bank::statementReaders().empty())
        tavelorn::bank::finding("no statement reader in the table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto readers = tavelorn::bank::statementReaders();
    const auto& reader = readers[static_cast<unsigned char>(data[0]) % readers.size()];
    static const std::vector<tavelorn::bank::BankUnit> units = tavelorn::bank::units();
    for (const tavelorn::bank::BankUnit& unit : units)
        tavelorn::bank::read(reader, unit, QByteArray(data + 1, static_cast<qsizetype>(size - 1)));
    return 0;
}
