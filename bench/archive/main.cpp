#include "maintenance/archive/packing.h"
#include "maintenance/archive/unpacking.h"
#include "platform/files/files.h"
#include "platform/files/work_folders.h"
#include "platform/storage/store.h"
#include "support/figures.h"

#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstring>

using namespace tavelorn;

namespace {

constexpr const char* archiveArgument = "--archive";
/// Rows written in one transaction while the store grows.
constexpr int batch = 200;

/// Grows the store by rows of a few fields and a memo of text that compresses about as a firm's tables do,
/// until it holds `megabytes`.
void growTo(Store& store, int megabytes) {
    static int written = 0;
    if (!store.shape("RADKY"))
        store.create(
            {.name = "RADKY",
             .fields = {FieldDefinition::parse("KOD", "C 20"), FieldDefinition::parse("CASTKA", "N 14,2"),
                        FieldDefinition::parse("POPIS", "C 200"), FieldDefinition::parse("TEXT", "M")}});
    QString text;
    while (written < megabytes * 115) { // about 8.7 kB a row in the store
        store.begin({.durable = false});
        for (int row = 0; row < batch; ++row, ++written) {
            text.clear();
            for (int word = 0; word < 1200; ++word)
                text += QString::number((written * 7919 + word * 104729) % 1000003) + ' ';
            store.append("RADKY", store.shape("RADKY")
                                      ->newRecord()
                                      .setValue("KOD", "R" + QString::number(written))
                                      .setValue("CASTKA", Decimal(written % 100'000))
                                      .setValue("POPIS", text.left(200))
                                      .setValue("TEXT", text.left(9'700)));
        }
        store.commit();
    }
}

/// In a process of its own, so that its peak is of the archiving alone: archives the firm, restores the
/// archive, and prints the peak of its resident memory.
int archiveHere(const QString& firm) {
    const WorkFolder work;
    const QString archive = work.path() + "ARCHIV.000";
    archive::pack(firm, archive, 6);
    const double packed = double(fileSize(archive)) / 1e6;
    const double packing = bench::peakMegabytes();
    archive::unpack(archive, work.path() + "CIL/", work.path());
    std::printf("%.0f %.0f %.0f\n", packed, packing, bench::peakMegabytes());
    return 0;
}

double folderMegabytes(const QString& folder) {
    double bytes = 0;
    for (const QString& file : listFiles(folder))
        bytes += double(fileSize(folder + file));
    return bytes / 1e6;
}

struct Peak {
    double archive = 0; ///< MB of the archive
    double packing = 0; ///< MB resident at most while it was written
    double both = 0;    ///< and while it was then restored
};

Peak archiveInAChild(const QString& firm) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QFile::symLinkTarget("/proc/self/exe"), {archiveArgument, firm});
    child.waitForFinished(-1);
    const QStringList figures =
        QString::fromUtf8(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.size() != 3)
        throw Error("The archiving in a child process failed.");
    return {figures[0].toDouble(), figures[1].toDouble(), figures[2].toDouble()};
}

} // namespace

/// bench_archive: the peak memory of archiving and restoring a firm of 200 MB, and then of 2 GB, each in a
/// process of its own. The second must take no more than the first, as both stream their files and rows.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], archiveArgument) == 0)
        return archiveHere(QString::fromLocal8Bit(argv[2]));
    const WorkFolder work;
    const QString firm = work.path() + "FIRMA/";
    makeFolder(firm);
    std::unique_ptr<Store> store = createStore(firm);
    Peak peaks[2];
    const int sizes[2] = {200, 2000};
    std::printf("%-10s %10s %14s %14s\n", "store MB", "archive MB", "peak packing", "peak restoring");
    for (int run = 0; run < 2; ++run) {
        growTo(*store, sizes[run]);
        peaks[run] = archiveInAChild(firm);
        std::printf("%-10.0f %10.0f %14.0f %14.0f\n", folderMegabytes(firm), peaks[run].archive,
                    peaks[run].packing, peaks[run].both);
    }
    bench::report("archive_peak_growth_from_200_MB_to_2_GB_in_MB", peaks[1].both - peaks[0].both, 20);
    return bench::exitStatus();
}
