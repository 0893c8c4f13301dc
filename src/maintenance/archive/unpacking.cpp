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

bool askForDisk(int number) {
    return prompter().ask({.text = "Vložte " + QString::number(number) + ". disketu zálohy a tiskněte OK.",
                           .title = "Informace",
                           .buttons = {Answer::Ok, Answer::Cancel}}) == Answer::Ok;
}

/// The volume of that number, asking for its medium until it is there. Nothing when the user gives up.
std::optional<Volume> awaitVolume(const QString& folder, const QString& name, int number, bool askFirst) {
    for (bool ask = askFirst;; ask = true) {
        const bool goOn = !ask || askForDisk(number);
        const QString path = volumeFile(folder, name, number);
        if (fileExists(path)) {
            const Volume volume = recogniseVolume(path);
            if (volume.isVolume && volume.number == number)
                return volume;
        }
        if (!goOn)
            return std::nullopt;
    }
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

void tellOf(const Reading& reading, const QString& target) {
    for (const auto& [name, code] : reading.damaged)
        prompter().notify("Komprese souboru " + target + name + " se nezdařila " +
                          QString::number(code).rightJustified(10));
    if (!reading.outside.isEmpty())
        prompter().ask({.text = "Tyto soubory archivu by se zapsaly mimo adresář " + target +
                                ", a proto nebyly obnoveny:\n" + reading.outside.join("\n"),
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Warning});
    if (reading.cutOff)
        prompter().ask({.text = "Archiv je neúplný: končí uprostřed záznamu souboru. Obnovily se jen soubory "
                                "před tímto místem.",
                        .title = "Obnova archívu",
                        .icon = MessageIcon::Warning});
}

} // namespace

std::optional<QString> joinedArchive(const QString& chosen, const QString& workFolder) {
    const QString joined = workFolder + "ARCHIV.ZIP";
    Volume volume = recogniseVolume(chosen);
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
        prompter().ask({.text = "Nelze obnovi archív.", .title = "Chyba", .icon = MessageIcon::Stop});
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

void refusePointers(const QStringList& restored) {
    for (const QString& name : restored)
        if (isStorePointer(name))
            throw ForeignArchive(
                "Archiv obsahuje soubor " + name +
                ", který odkazuje na databázi na serveru. Archivy tohoto programu takový soubor nikdy "
                "neobsahují, proto se z archivu nic neobnovilo.");
}

Reading unpack(const QString& archive, const QString& target, const QString& workFolder,
               const ReadingSteps& steps) {
    const QString unpacked = workFolder + "OBNOVA/";
    makeGroupFolder(unpacked);
    const Reading reading = readEntries(archive, unpacked, steps);
    refusePointers(reading.written);

    emptyFolder(target);
    const std::optional<QString> store = storeNameIn(unpacked);
    for (const QString& file : listFiles(unpacked))
        if (!store || !matchesMask(file, *store + ".*"))
            copyFile(unpacked + file, target + file);
    if (store)
        copyStore(*openStore(unpacked), *createStore(target, *store));
    tellOf(reading, target);
    return reading;
}

} // namespace tavelorn::archive
