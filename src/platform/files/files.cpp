/*
 * Reads, writes, lists, copies and removes files and folders, and turns a failed operation into an
 * Error that joins the action, the path and the reason. Paths go through resolvePath() before they
 * reach the system. Content passes through Qt's file classes, while listing, sizes, permissions
 * and removal use std::filesystem with error codes that check() examines. Where a file is to be
 * replaced whole, the new content goes to a QSaveFile, and the target changes only at commit().
 */
#include "platform/files/files.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <filesystem>

namespace tavelorn {
namespace {

namespace fs = std::filesystem;

// The action is a Czech infinitive with its object, such as "smazat soubor", since it completes
// the sentence that begins with "Nelze".
[[noreturn]] void fail(const char* action, const QString& path, const QString& reason) {
    throw Error(QString("Nelze %1 %2: %3").arg(action, path, reason));
}

void check(const std::error_code& error, const char* action, const QString& path) {
    if (error)
        fail(action, path, QString::fromStdString(error.message()));
}

fs::path systemPath(const QString& path) {
    return QFile::encodeName(resolvePath(path)).toStdString();
}

QStringList listEntries(const QString& folder, fs::file_type type, const QString& mask) {
    QStringList names;
    std::error_code error;
    // An error in opening the folder or in moving on makes the iterator equal to the end. The loop
    // then stops by itself, and the check after it throws instead of returning part of the list.
    for (fs::directory_iterator entry(systemPath(folder), error), end; entry != end; entry.increment(error)) {
        // Kept apart from `error`: an entry deleted since it was listed has no matching type and
        // is skipped, without failing the whole listing.
        std::error_code goneMeanwhile;
        const QString name = QFile::decodeName(entry->path().filename().c_str());
        if (matchesMask(name, mask) && entry->status(goneMeanwhile).type() == type)
            names.append(name);
    }
    check(error, "přečíst složku", folder);
    std::ranges::sort(names, TextOrder());
    // Orders by the upper-case form. Being stable, it leaves names that differ only in case, such
    // as Data.txt and DATA.TXT, in the order of the first sort rather than in the folder's chance
    // order.
    std::ranges::stable_sort(names, TextOrder(), upper);
    return names;
}

void openFile(QFileDevice& file, QIODevice::OpenMode mode, const QString& path) {
    if (!file.open(mode))
        fail(mode & QIODevice::ReadOnly ? "přečíst soubor" : "zapsat soubor", path, file.errorString());
}

void write(QFileDevice& file, QByteArrayView content, const QString& path) {
    // QFile buffers what it is given, so a full disk may show only at the flush. Empty content
    // skips the write but is still flushed.
    if ((!content.isEmpty() && file.write(content.data(), content.size()) != content.size()) || !file.flush())
        fail("zapsat soubor", path, file.errorString());
}

// Has to be the last step: when an earlier one throws, the QSaveFile is destroyed uncommitted and
// drops its temporary file, leaving the target as it was.
void commit(QSaveFile& file, const QString& path) {
    if (!file.commit())
        fail("zapsat soubor", path, file.errorString());
}

// A failed read returns short or empty data just as the end of the file does; only the file's
// error state tells them apart.
void checkRead(const QFile& file, const QString& path) {
    if (file.error() != QFile::NoError)
        fail("přečíst soubor", path, file.errorString());
}

} // namespace

bool fileExists(const QString& path) {
    return QFileInfo(resolvePath(path)).isFile();
}

bool folderExists(const QString& path) {
    return QFileInfo(resolvePath(path)).isDir();
}

QStringList listFiles(const QString& folder, const QString& mask) {
    return listEntries(folder, fs::file_type::regular, mask);
}

QStringList listFolders(const QString& folder) {
    return listEntries(folder, fs::file_type::directory, "*");
}

qint64 fileSize(const QString& path) {
    std::error_code error;
    const auto size = fs::file_size(systemPath(path), error);
    check(error, "zjistit velikost souboru", path);
    return static_cast<qint64>(size);
}

bool openToOthers(const QString& path) {
    std::error_code error;
    const fs::file_status status = fs::status(systemPath(path), error);
    check(error, "zjistit práva k souboru", path);
    // One right of the three is enough: 0640 gives false, 0644 and 0641 give true.
    return (status.permissions() & fs::perms::others_all) != fs::perms::none;
}

DateTime modifiedAt(const QString& path) {
    const QDateTime moment = QFileInfo(resolvePath(path)).lastModified();
    if (!moment.isValid())
        fail("zjistit čas změny souboru", path, "soubor neexistuje nebo není přístupný");
    const Date day = Date::fromDayNumber(static_cast<int>(moment.date().toJulianDay()));
    // The division drops the fraction of a second: 12:00:01.900 is 43201900 ms and adds 43201.
    return DateTime(day) + moment.time().msecsSinceStartOfDay() / 1000;
}

QByteArray readBytes(const QString& path) {
    QFile file(resolvePath(path));
    openFile(file, QIODevice::ReadOnly, path);
    const QByteArray content = file.readAll();
    checkRead(file, path);
    return content;
}

void writeBytes(const QString& path, QByteArrayView content) {
    QSaveFile file(resolvePath(path));
    openFile(file, QIODevice::WriteOnly, path);
    write(file, content, path);
    commit(file, path);
}

// NewOnly matters beside the permissions, which apply only when a file is created: one already
// there would keep its own.
void writePrivateBytes(const QString& path, QByteArrayView content) {
    QFile file(resolvePath(path));
    // Made with these permissions, so that the content is never readable by others, not even for a moment.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail("zapsat soubor", path, file.errorString());
    write(file, content, path);
}

void appendBytes(const QString& path, QByteArrayView content) {
    QFile file(resolvePath(path));
    // QFile::open() adds WriteOnly to Append by itself, and a missing file is created.
    openFile(file, QIODevice::Append, path);
    write(file, content, path);
}

QString readText(const QString& path, CodePage page) {
    return decode(readBytes(path), page);
}

void writeText(const QString& path, const QString& text, CodePage page) {
    writeBytes(path, encode(text, page));
}

void writeScratchText(const QString& path, const QString& text, CodePage page) {
    QFile file(resolvePath(path));
    openFile(file, QIODevice::WriteOnly | QIODevice::Truncate, path);
    write(file, encode(text, page), path);
}

void appendText(const QString& path, const QString& text, CodePage page) {
    appendBytes(path, encode(text, page));
}

void makeFolder(const QString& path) {
    std::error_code error;
    // A folder that exists already sets no error, so calling this again does no harm.
    fs::create_directories(systemPath(path), error);
    check(error, "vytvořit složku", path);
}

void copyFile(const QString& from, const QString& to) {
    constexpr qint64 pieceSize = 1 << 20;
    QFile source(resolvePath(from));
    openFile(source, QIODevice::ReadOnly, from);
    QSaveFile target(resolvePath(to));
    openFile(target, QIODevice::WriteOnly, to);
    // Copies in pieces of 1 MiB, so memory use does not grow with the file: 2.5 MiB go in three
    // pieces, and an empty one ends the loop.
    for (QByteArray piece; !(piece = source.read(pieceSize)).isEmpty();)
        write(target, piece, to);
    // The empty piece may also come from a read error. Without this check before the commit, a
    // cut-off copy would replace the target.
    checkRead(source, from);
    commit(target, to);
}

void renamePath(const QString& from, const QString& to) {
    QFile source(resolvePath(from));
    const QString target = resolvePath(to);
    // QFile::rename() refuses an existing target too; asking first lets the message name it.
    if (QFileInfo::exists(target))
        fail("přejmenovat", from, QString("%1 už existuje").arg(to));
    if (!source.rename(target))
        fail("přejmenovat", from, source.errorString());
}

void removeFile(const QString& path) {
    // fs::remove() would also delete an empty folder, so folders are turned away first.
    if (folderExists(path))
        fail("smazat soubor", path, "je to složka");
    std::error_code error;
    fs::remove(systemPath(path), error);
    check(error, "smazat soubor", path);
}

void moveToTrash(const QString& path) {
    if (!QFile::moveToTrash(resolvePath(path)))
        fail("přesunout do koše", path, "koš nepřijal soubor");
}

void removeFolder(const QString& path) {
    // A blank path means the start folder, and an unfilled setting must not wipe out the installation.
    if (asFolder(startFolder()).startsWith(asFolder(resolvePath(path))))
        fail("smazat složku", resolvePath(path), "je v ní spuštěný program");
    std::error_code error;
    // A missing folder is no error here. A failure partway does not bring back what has been
    // deleted by then.
    fs::remove_all(systemPath(path), error);
    check(error, "smazat složku", path);
}

} // namespace tavelorn
