/*
 * Builds a firm's archive and puts it where it belongs. pack() writes the folder's loose files and
 * then a snapshot of its database as entries of one archive file, reporting through the
 * PackingSteps callbacks as it goes. place() takes such a finished file and copies it to the
 * target whole, or hands it to fddzapis() to be split over removable media. The small functions
 * before them supply the firm number, the extension and the dated name that an archive can be
 * filed under.
 */
#include "maintenance/archive/packing.h"

#include "core/context/unit.h"
#include "handles/symain.h"
#include "maintenance/archive/volumes.h"
#include "platform/files/files.h"
#include "platform/files/firm_archive.h"
#include "platform/files/paths.h"
#include "platform/files/work_folders.h"
#include "platform/forms/prompter.h"
#include "platform/storage/store.h"

namespace tavelorn::archive {
namespace {

/// The files that hold or serve the database itself, which the snapshot stands in for, and any pointer to a
/// store on a server, which a restore refuses.
bool isStoreFile(const QString& file, const std::optional<QString>& store) {
    // The last two tests apply even in a folder without a store, so a stray pointer file is still
    // kept out.
    return (store && matchesMask(file, *store + ".*")) || matchesMask(file, "*.UID") || isStorePointer(file);
}

void tell(const QString& text) {
    prompter().ask({.text = text, .title = "Chyba", .icon = MessageIcon::Stop});
}

} // namespace

int firmNumberOf(const QString& folder) {
    int found = 0;
    openTable(symain::table).locate([&](const Record& firm) {
        const QString path = firm[symain::pathf].trimmed();
        // An empty path has to be skipped: every string contains the empty one, so such a firm
        // would match any folder.
        if (path.isEmpty() || !folder.contains(path))
            return false;
        found = firm[symain::fino];
        return true;
    });
    return found;
}

QString extensionFor(int fino) {
    return QString::number(fino).rightJustified(3, u'0');
}

QString defaultName(Date day) {
    const auto two = [](int number) { return QString::number(number % 100).rightJustified(2, u'0'); };
    return "AR" + two(day.year()) + two(day.month()) + two(day.day());
}

void pack(const QString& folder, const QString& archivePath, int level, const PackingSteps& steps) {
    const std::optional<QString> store = storeNameIn(folder);
    QStringList files;
    for (const QString& file : listFiles(folder))
        if (!file.toUpper().endsWith(".BAK") && !isStoreFile(file, store))
            files.append(file);
    // The total counts the database as one step: 12 loose files and a store give 13. advanced() is
    // then called once for each of them, also for a file that could not be opened, so the count is
    // reached.
    if (steps.listed)
        steps.listed(int(files.size()) + (store ? 1 : 0));

    FileStream archive(archivePath, FileStream::Mode::Write);
    for (const QString& file : files) {
        if (steps.status)
            steps.status("Archivuji " + folder + file);
        const qint64 before = archive.position();
        try {
            appendEntry(archive, file, folder + file, level);
        } catch (const Error&) {
            // Only a file that could not be opened leaves the archive as it was; any later failure throws on.
            if (archive.position() != before)
                throw;
            prompter().notify("Komprese souboru " + folder + file + " se nezdařila");
        }
        if (steps.advanced)
            steps.advanced();
    }
    if (store) {
        if (steps.status)
            steps.status("Archivuji " + folder + *store);
        const WorkFolder snapshot;
        copyStoreToFile(*openStore(folder), snapshot.path(), *store);
        for (const QString& file : listFiles(snapshot.path(), *store + ".DBC*"))
            appendEntry(archive, file, snapshot.path() + file, level);
        if (steps.advanced)
            steps.advanced();
    }
    archive.close();
}

Placed place(const QString& archivePath, const QString& target, const QString& name, const QString& extension,
             const std::function<DiskSpace()>& space) {
    FileStream archive(archivePath, FileStream::Mode::Read);
    const auto copyWhole = [&] {
        const QString path = target + name + "." + extension;
        try {
            FileStream whole(path, FileStream::Mode::Write);
            whole.copyFrom(archive, archive.size());
            whole.close();
        } catch (const Error& error) {
            // The target is protected, or its medium filled or failed meanwhile.
            discardUnfinished(path);
            tell("Archiv se nepodařilo uložit. " + sentenceOf(error));
            return Placed::Nothing;
        }
        return Placed::Whole;
    };
    // A whole copy needs strictly more free space than the archive's size: 5000 free bytes do not
    // take a 5000-byte archive. A removable drive that is not ready still goes on to fddzapis(),
    // which keeps asking for a usable medium until the user gives up.
    const DiskSpace disk = space();
    if (!disk.ready)
        tell("Disk není k dispozici.");
    else if (disk.free > archive.size())
        return copyWhole();
    if (disk.removable)
        return fddzapis(archive, target, name, space) ? Placed::Volumes : Placed::Nothing;
    // A drive that is not ready has been told of above, so it gets no second message.
    if (disk.ready)
        tell(QString("Archiv se do %1 nevejde: potřebuje %2 bajtů a volných je jen %3 bajtů.")
                 .arg(target, QString::number(archive.size()), QString::number(disk.free)));
    return Placed::Nothing;
}

} // namespace tavelorn::archive
