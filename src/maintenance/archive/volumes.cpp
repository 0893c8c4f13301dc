/*
 * Splits an archive over removable media and recognises the pieces again. fddzapis() writes each
 * volume between two short frames made by volumeFrame(), and recogniseVolume() reads those frames
 * back to tell a volume from a plain file and to find its place in the series. The two must agree
 * on the frame layout byte for byte. The remaining functions clear a medium, remove a partly
 * written file and shape error texts for messages.
 */
#include "maintenance/archive/volumes.h"

#include "platform/files/files.h"
#include "platform/forms/prompter.h"

namespace tavelorn::archive {
namespace {

bool askToGoOn(const QString& text, MessageIcon icon = MessageIcon::Information) {
    return prompter().ask(
               {.text = text, .title = "Informace", .icon = icon, .buttons = {Answer::Ok, Answer::Cancel}}) ==
           Answer::Ok;
}

/// Deletes every file and folder on the medium; those whose name begins with a dot are the system's.
void rusdisk(const QString& folder) {
    for (const QString& file : listFiles(folder))
        removeFile(folder + file);
    for (const QString& inner : listFolders(folder))
        if (!inner.startsWith(u'.'))
            removeFolder(folder + inner);
}

/// Empties the medium, or lets the user put in another. False when they give up.
bool makeRoom(const QString& folder) {
    // Declining to erase is not yet giving up: the user is then asked to change the medium, and
    // only a Cancel there ends the writing.
    if (askToGoOn("Disketa není prázdná chcete ji smazat ?", MessageIcon::Question)) {
        rusdisk(folder);
        return true;
    }
    return askToGoOn("Vyměňte cílovou disketu a stiskněte OK.");
}

} // namespace

// Callers append further sentences to the result, so it must end with a full stop.
QString sentenceOf(const Error& error) {
    const QString text = error.message().trimmed();
    return text.endsWith(u'.') ? text : text + u'.';
}

// It runs inside error handlers, so an exception from the removal must not replace the handling
// under way.
void discardUnfinished(const QString& path) noexcept {
    try {
        if (fileExists(path))
            removeFile(path);
    } catch (const Error&) {
        // What a failed medium will not let go of is cut short, and a restore refuses it as it reads it.
    }
}

// An eight-character name gives 12 bytes: the name, the mark at offset 8 and three digits from
// offset 9. Volume 2 of ABCDEFGH opens with "ABCDEFGH+002" and closes with "ABCDEFGH+003", or
// "ABCDEFGH!003" when it is the last.
QByteArray volumeFrame(const QByteArray& name, char mark, int number) {
    return name + mark + QByteArray::number(number).rightJustified(3, '0');
}

QString volumeFile(const QString& folder, const QString& name, int number) {
    return folder + name + "." + QString::number(number).rightJustified(3, u'0');
}

Volume recogniseVolume(const QString& path) {
    FileStream file(path, FileStream::Mode::Read);
    if (file.size() < 2 * frameSize)
        return {};
    const QByteArray head = file.read(frameSize);
    file.seek(file.size() - frameSize);
    const QByteArray tail = file.read(frameSize);
    bool numbered = false, followed = false;
    const int number = head.mid(9, 3).toInt(&numbered);
    const int next = tail.mid(9, 3).toInt(&followed);
    // The closing frame carries the number of the following volume, even in the last one. Anything
    // that breaks this pattern is treated as a file that is no volume.
    if (head.left(8) != tail.left(8) || !numbered || !followed || next != number + 1)
        return {};
    return {true, QString::fromLatin1(head.left(8)), number, head.mid(8) == "*001", tail[8] == '!', next};
}

bool fddzapis(FileStream& archive, const QString& folder, const QString& name,
              const std::function<DiskSpace()>& space) {
    const QByteArray frameName = name.toLatin1();
    for (int number = 1; !archive.atEnd();) {
        const qint64 rest = archive.size() - archive.position();
        // The first medium may take the archive whole and without frames, so only later volumes
        // count the two frames in.
        const qint64 needed = rest + (number > 1 ? 2 * frameSize : 0);
        DiskSpace disk = space();
        // Only a partly used medium is questioned here. An empty one that is too small passes,
        // since it is simply filled with a part.
        if (disk.ready && disk.free != disk.total && disk.free < needed) {
            if (!makeRoom(folder))
                return false;
            continue;
        }
        if (!disk.ready || disk.free <= 2 * frameSize) {
            if (!askToGoOn("Na disketu nelze zapisovat.\nDisketa je zřejmně cháněna proti zápisu."))
                return false;
            continue;
        }
        const bool whole = number == 1 && disk.free > rest;
        // A part that is not the last fills the medium: with 1000 bytes free and 12-byte frames it
        // carries 976 bytes of the archive.
        const bool last = whole || disk.free > rest + 2 * frameSize;
        const QString path = whole ? folder + name + ".000" : volumeFile(folder, name, number);
        const qint64 start = whole ? 0 : archive.position();
        try {
            archive.seek(start);
            FileStream volume(path, FileStream::Mode::Write);
            if (whole) {
                volume.copyFrom(archive, archive.size());
            } else {
                volume.write(volumeFrame(frameName, number == 1 ? '*' : '+', number));
                volume.copyFrom(archive, last ? rest : disk.free - 2 * frameSize);
                volume.write(volumeFrame(frameName, last ? '!' : '+', number + 1));
            }
            volume.close();
        } catch (const Error& error) {
            // The medium is protected, full or failing: the same volume goes onto the next one put in.
            discardUnfinished(path);
            // The position must go back before the loop goes on. Had the failure come after the
            // last bytes were copied, the archive would stand at its end and the loop would finish
            // as if all had been written.
            archive.seek(start);
            if (!askToGoOn("Na disketu nelze zapisovat.\nDisketa je zřejmně cháněna proti zápisu.\n" +
                           sentenceOf(error)))
                return false;
            continue;
        }
        if (last)
            return true;
        ++number;
        askToGoOn("Vložte novou disketu a stiskněte OK.");
    }
    return true;
}

} // namespace tavelorn::archive
