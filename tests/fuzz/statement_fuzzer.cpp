// The libFuzzer target of `tools/fuzz statements`. The first byte of an input chooses a reader of
// statementReaders(), the rest is the file it reads (for a format of two files, both, split at the marker).
// Any result the readers may give is a proper answer; a crash, an exception, another result, a changed file,
// a progress bar beyond the file or a message that is not IMPORT 12 or 13 is a finding.

#include "bank/import/readers.h"
#include "bank/statement_reading.h"
#include "platform/files/files.h"
#include "platform/values/clock.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace tavelorn::bank {
namespace {

void fail(const char* what) {
    std::fprintf(stderr, "statement fuzzer: %s\n", what);
    std::abort();
}

const QTemporaryDir& folder() {
    static const QTemporaryDir made;
    return made;
}

/// A name of the pair, "*" standing for the chosen file's name without its extension.
QString pathOf(const char* name) {
    return QDir(folder().path()).filePath(QString::fromLatin1(name).replace(u'*', QStringLiteral("VYPIS")));
}

/// Writes the file or the two files of the input, and gives the path that the reader is given.
QString writeInput(const NamedReader& reader, const QByteArray& content) {
    for (const QString& left : QDir(folder().path()).entryList(QDir::Files))
        removeFile(QDir(folder().path()).filePath(left));
    if (!reader.pair[0]) {
        writeBytes(pathOf("VYPIS.TXT"), content);
        return pathOf("VYPIS.TXT");
    }
    const qsizetype marker = content.indexOf(filePairMarker);
    writeBytes(pathOf(reader.pair[0]), marker < 0 ? content : content.left(marker));
    if (marker >= 0)
        writeBytes(pathOf(reader.pair[1]), content.mid(marker + qstrlen(filePairMarker)));
    return pathOf(reader.pair[0]);
}

void read(const NamedReader& reader, const QByteArray& content) {
    const QString path = writeInput(reader, content);
    const QByteArray before = readBytes(path);
    StatementImport import;
    import.unit = statementUnit();
    import.tell = [](int message) {
        if (message != 12 && message != 13) fail("a message other than IMPORT 12 or 13");
};
import.progress = [&](qint64 position, qint64 size) {
    if (position< 0 || position > size) fail("the progress bar went beyond the file");
}; // namespace
try {
    const int result = reader.read(path, import);
    if (result != FileRead && result != CannotOpen && result != CannotPosition && result != NotThisFormat)
        fail("a result that the frame does not know");
} catch (const std::exception& error) {
    fail(error.what());
}
if (readBytes(path) != before)
    fail("the reader changed its file");
} // namespace tavelorn::bank

} // namespace
} // namespace tavelorn::bank

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavelorn::Clock::set(tavelorn::DateTime(tavelorn::Date(2026, 1, 15), 9, 30));
    if (tavelorn::bank::statementReaders().empty())
        tavelorn::bank::fail("no statement reader in the table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto readers = tavelorn::bank::statementReaders();
    const auto& reader = readers[static_cast<unsigned char>(data[0]) % readers.size()];
    tavelorn::bank::read(reader, QByteArray(data + 1, static_cast<qsizetype>(size - 1)));
    return 0;
}
