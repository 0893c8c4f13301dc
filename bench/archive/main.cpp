#include "maintenance/archive/packing.h"
#include "maintenance/archive/unpacking.h"
#include "platform/files/files.h"
#include "platform/files/work_folders.h"
#include "platform/storage/store.h"
#include "support/figures.h"

#include <cstdio>

using namespace tavelorn;

namespace {

/// Grows the store by rows of text that compresses about as a firm's tables do, until it holds `megabytes`.
void growTo(Store& store, int megabytes) {
    static int written = 0;
    if (!store.shape("RADKY"))
        store.create({.name = "RADKY", .fields = {FieldDefinition::parse("TEXT", "M")}});
    QString text;
    for (; written < megabytes * 100; ++written) {
        text.clear();
        for (int word = 0; word < 1200; ++word)
            text += QString::number((written * 7919 + word * 104729) % 1000003) + ' ';
        store.begin({.durable = false});
        store.append("RADKY", store.shape("RADKY")->newRecord().setValue("TEXT", text.left(10'000)));
        store.commit();
    }
}

} // namespace

/// bench_archive: the peak memory of archiving and restoring a firm of 50 MB, and then of 500 MB. The
/// second must take no more than the first, as both stream their files.
int main() {
    const WorkFolder work;
    const QString firm = work.path() + "FIRMA/";
    makeFolder(firm);
    std::unique_ptr<Store> store = createStore(firm);
    double peaks[2] = {};
    int sizes[2] = {50, 500};
    for (int run = 0; run < 2; ++run) {
        growTo(*store, sizes[run]);
        const double before = bench::peakMegabytes();
        const QString archive = work.path() + "ARCHIV.000";
        archive::pack(firm, archive, 6);
        const WorkFolder restore;
        archive::unpack(archive, restore.path() + "CIL/", restore.path());
        peaks[run] = bench::peakMegabytes();
        std::printf("firm of %d MB: archive of %.0f MB, peak memory %.0f MB (%.0f MB before)\n", sizes[run],
                    double(fileSize(archive)) / 1e6, peaks[run], before);
        removeFile(archive);
    }
    bench::report("archive_peak_growth_from_50_to_500_MB_in_MB", peaks[1] - peaks[0], 20);
    return bench::exitStatus();
}
