// The libFuzzer target of `tools/fuzz archive`. Each input is a firm archive or one of its volumes as a
// medium or a mail may bring it: cut short, with lengths that lie, with streams that do not inflate, with
// names that would leave the folder. It is unpacked into an empty folder of its own. A crash, an exception,
// a file written outside that folder or under a name that is not bare, a file that the reading does not
// tell of, or a volume that names a next one other than its own successor is a finding.

#include "fuzz/fuzz_input.h"
#include "maintenance/archive/volumes.h"
#include "platform/files/files.h"
#include "platform/files/firm_archive.h"
#include "platform/forms/prompter.h"
#include "platform/values/error.h"

#include <QCoreApplication>
#include <QDir>

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"archive"};

} // namespace

// Reading volumes never asks the user; only writing them does, so the fuzzer has no user to ask.
Prompter& prompter() {
    finding("the reader asked for the user");
}
Answer Prompter::ask(const Message&) {
    finding("the reader asked the user");
}

namespace {

const QString& place() {
    static const QString made = [] {
        const QString folder =
            QDir::tempPath() + "/archive-fuzzer-" + QString::number(QCoreApplication::applicationPid()) + "/";
        makeFolder(folder);
        return folder;
    }();
    return made;
}

void unpack(const QByteArray& bytes) {
    const QString archive = place() + "ARCHIV.001", folder = place() + "OBNOVA/";
    removeFolder(folder);
    makeFolder(folder);
    writeBytes(archive, bytes);

    const archive::Volume volume = archive::recogniseVolume(archive);
    if (volume.isVolume && volume.next != volume.number + 1)
        finding("a volume followed by another than its successor");

    archive::Reading reading;
    try {
        reading = archive::readEntries(archive, folder);
    } catch (const Error&) {
        return; // a name that the file system refuses, told to the user as the error it is
    }
    for (const QString& name : reading.written) {
        if (archive::restoredName(name) != name)
            finding("a file written under a name that is not bare");
    }
    for (const QString& name : listFiles(folder) + listFolders(folder)) {
        if (!reading.written.contains(name))
            finding("a file that the reading does not tell of");
    }
    if (listFiles(place()) != QStringList{"ARCHIV.001"} || listFolders(place()) != QStringList{"OBNOVA"})
        finding("a file written outside the folder");
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavelorn::unpack(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
