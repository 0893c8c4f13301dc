#include "maintenance/archive/unpacking.h"

#include "maintenance/archive/volumes.h"
#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/storage/store.h"
#include "platform/tables/database.h"

namespace tavelorn::archive {
namespace {

/// `why` tells what was wrong with the medium that is in, if anything.
bool askForDisk(int number, const QString& why) {
    const QString text = "Vložte " + QString::number(number) + ". disketu zálohy a tiskněte OK.";
    return prompter().ask({.text = why.isEmpty() ? text : why + "\n" + text,
                           .title = "Informace",
                           .buttons = {Answer::Ok, Answer::Cancel}}) == Answer::Ok;
}

/// The volume of that number, asking for its medium until it is there. Nothing when the user gives up.
std::optional<Volume> awaitVolume(const QString& folder, const QString& name, int number, bool askFirst) {
    QString why;
    for (bool ask = askFirst;; ask = true) {
        const bool goOn = !ask || askForDisk(number, why);
        const QString path = volumeFile(folder, name, number);
        why.clear();
        if (fileExists(path)) {
            // A medium that cannot be read is one more to change for a sound one, and the user is told why.
            try {
                const Volume volume = recogniseVolume(path);
                if (volume.isVolume && volume.number == number)
                    return volume;
            } catch (const Error& error) {
                why = sentenceOf(error);
            }
        }
        if (!goOn)
            return std::nullopt;
    }
}

/// A failure to read the archive, or to write its work copy, before the target is touched.
RefusedArchive refusalFor(const Error& error) {
    return RefusedArchive(sentenceOf(error) + " Z archivu se nic neobnovilo.");
}

void emptyFolder(const QString& folder) {
    Database::close(folder);
    makeGroupFolder(folder);
    // A store on a server is more than the file that points to it, which alone would leave its tables there.
    if (storeNameIn(folder))
        removeStore(folder);
    for (const QString& file : listFiles(folder))
        removeFile(folder + file);
}

/// Nothing of the archive would be restored, and it is not merely empty: it is damaged or no archive at all,
/// and emptying the target for it would only lose what is there.
void refuseUnreadable(const Reading& reading) {
    if (!reading.written.isEmpty() || reading.isComplete())
        return;
    QString why;
    if (!reading.damaged.empty())
        why = "Data souboru " + reading.damaged.front().first + " jsou v archivu poškozená.";
    else if (!reading.outside.isEmpty())
        why = "Soubor archivu " + reading.outside.front() + " by se zapsal mimo cílový adresář.";
    else if (!reading.cutIn.isEmpty())
        why = "Archiv je neúplný: končí uprostřed souboru " + reading.cutIn + ".";
    else
        why = "Není to archiv tohoto programu, nebo je neúplný: končí uprostřed záznamu souboru.";
    throw RefusedArchive(why + " Z archivu se nic neobnovilo.");
}

/// The database is read only as it is copied into the target, which by then is emptied: a damaged one is
/// found here, while nothing has been touched.
void refuseDamagedStore(const QString& folder, const QString& name) {
    try {
        openStore(folder)->checkPages(std::chrono::hours(1));
    } catch (const StorageError& error) {
        const QString file = "Databáze " + name + ".DBC v archivu ";
        throw RefusedArchive(
            file + (error.reason == StorageError::Reason::Damaged ? "je poškozená" : "nejde otevřít") +
            ", a proto se z archivu nic neobnovilo.");
    }
}

/// The archive that the chosen file holds, copied or joined from its volumes into `joined`.
std::optional<QString> join(const QString& chosen, const Volume& volume, const QString& joined) {
    if (!volume.isVolume) {
        copyFile(chosen, joined);
        return joined;
    }
    const QString folder = folderOf(chosen);
    std::optional<Volume> current = volume.isFirst ? volume : awaitVolume(folder, volume.name, 1, true);
    if (!current)
        return std::nullopt;
    std::optional<FileStream> created;
    try {
        created.emplace(joined, FileStream::Mode::Write);
    } catch (const Error&) {
        prompter().ask({.text = "Nelze obnovit archív.", .title = "Chyba", .icon = MessageIcon::Stop});
        return std::nullopt;
    }
    FileStream& archive = *created;
    while (true) {
        FileStream part(volumeFile(folder, current->name, current->number), FileStream::Mode::Read);
        part.seek(frameSize);
        archive.copyFrom(part, part.size() - 2 * frameSize);
        if (current->isLast)
            break;
        const QString next = volumeFile(folder, current->name, current->next);
        if (!(current = awaitVolume(folder, current->name, current->next, !fileExists(next)))) {
            archive.close();
            removeFile(joined);
            return std::nullopt;
        }
    }
    archive.close();
    return joined;
}

} // namespace

void tellOfGaps(const Reading& reading, const QString& archive, const QString& target) {
    for (const auto& [name, code] : reading.damaged)
        prompter().notify("Komprese souboru " + target + name + " se nezdařila " +
                          QString::number(code).rightJustified(10));
    if (!reading.outside.isEmpty())
        prompter().ask({.text = "Tyto soubory archivu " + archive + " by se zapsaly mimo adresář " + target +
                                ", a proto nebyly obnoveny:\n" + reading.outside.join("\n"),
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Warning});
    if (!reading.stopped.isEmpty())
        prompter().ask({.text = "Zálohu " + archive + " se nepodařilo obnovit celou. " + reading.stopped +
                                " Obnovily se jen soubory zapsané před touto chybou.",
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Warning});
    if (reading.cutOff) {
        const QString where = reading.cutIn.isEmpty() ? "záznamu souboru" : "souboru " + reading.cutIn;
        prompter().ask({.text = "Archiv " + archive + " je neúplný: končí uprostřed " + where +
                                ". Obnovily se jen soubory před tímto místem.",
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Warning});
    }
}

std::optional<QString> joinedArchive(const QString& chosen, const QString& workFolder) {
    const QString joined = workFolder + "ARCHIV.ZIP";
    if (!fileExists(chosen))
        throw RefusedArchive("Soubor nebyl nalezen: mohl být mezitím odebrán, přesunut nebo přejmenován.");
    Volume volume;
    try {
        volume = recogniseVolume(chosen);
    } catch (const Error& error) {
        throw RefusedArchive(error.message());
    }
    try {
        return join(chosen, volume, joined);
    } catch (const RefusedArchive&) {
        throw;
    } catch (const Error& error) {
        // The medium failed while it was read: what was copied of it is no archive.
        if (fileExists(joined))
            removeFile(joined);
        throw refusalFor(error);
    }
}

void refusePointers(const QStringList& restored) {
    for (const QString& name : restored)
        if (isStorePointer(name))
            throw RefusedArchive(
                "Archiv obsahuje soubor " + name +
                ", který odkazuje na databázi na serveru. Archivy tohoto programu takový soubor nikdy "
                "neobsahují, proto se z archivu nic neobnovilo.");
}

Reading unpack(const QString& archive, const QString& target, const QString& workFolder,
               const ReadingSteps& steps) {
    const QString unpacked = workFolder + "OBNOVA/";
    Reading reading;
    std::optional<QString> store;
    try {
        makeGroupFolder(unpacked);
        reading = readEntries(archive, unpacked, steps);
        refuseUnreadable(reading);
        refusePointers(reading.written);
        store = storeNameIn(unpacked);
        if (store)
            refuseDamagedStore(unpacked, *store);
    } catch (const RefusedArchive&) {
        throw;
    } catch (const Error& error) {
        throw refusalFor(error);
    }

    // The disk of the target may fail or fill too: what is written by then stays, as after a damaged entry.
    try {
        emptyFolder(target);
        for (const QString& file : listFiles(unpacked))
            if (!store || !matchesMask(file, *store + ".*"))
                copyFile(unpacked + file, target + file);
        if (store)
            copyStore(*openStore(unpacked), *createStore(target, *store));
    } catch (const Error& error) {
        reading.stopped = sentenceOf(error);
    }
    return reading;
}

} // namespace tavelorn::archive
