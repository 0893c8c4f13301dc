#include "platform/files/firm_archive.h"

#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

namespace tavelorn::archive {
namespace {

constexpr int digitCount = 5;
constexpr qint64 base = 255;
constexpr qint64 longest = base * base * base * base * base - 1;

/// The name of the next entry, or nothing at the end of the archive or where it is cut off.
std::optional<QByteArray> readName(FileStream& archive) {
    QByteArray name;
    while (true) {
        const QByteArray piece = archive.read(1);
        if (piece.isEmpty())
            return std::nullopt;
        if (piece[0] == '\0')
            return name;
        name += piece;
    }
}

} // namespace

QByteArray lengthDigits(qint64 length) {
    if (length < 0 || length > longest)
        throw Error(QString("Soubor je pro archiv příliš velký (%1 bajtů po kompresi).").arg(length));
    QByteArray digits(digitCount, '\0');
    for (int place = digitCount - 1; place >= 0; --place, length /= base)
        digits[place] = char(length % base);
    return digits;
}

qint64 lengthOf(QByteArrayView digits) {
    if (digits.size() != digitCount)
        return -1;
    qint64 length = 0;
    for (const char digit : digits) {
        if (quint8(digit) == base)
            return -1;
        length = length * base + quint8(digit);
    }
    return length;
}

QString restoredName(const QString& entryName) {
    // Paths are taken without their trailing blanks, so the file gets the name without them, and a name of
    // blanks only would be the folder itself.
    const QString name = trimmedRight(entryName);
    if (name.isEmpty() || name == "." || name == ".." || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(u':'))
        return {};
    return name;
}

void appendEntry(FileStream& archive, const QString& name, const QString& path, int level) {
    FileStream file(path, FileStream::Mode::Read);
    archive.write(encode(name));
    archive.write(QByteArray(1, '\0'));
    const qint64 lengthAt = archive.position();
    archive.write(QByteArray(digitCount, '\0'));
    const qint64 length = deflateStream(file, archive, level);
    archive.seek(lengthAt);
    archive.write(lengthDigits(length));
    archive.seek(lengthAt + digitCount + length);
}

Reading readEntries(const QString& archivePath, const QString& folder, const ReadingSteps& steps) {
    Reading reading;
    FileStream archive(archivePath, FileStream::Mode::Read);
    while (!archive.atEnd()) {
        const std::optional<QByteArray> encoded = readName(archive);
        const qint64 length = encoded ? lengthOf(archive.read(digitCount)) : -1;
        if (length < 0 || archive.position() + length > archive.size()) {
            reading.cutOff = true;
            if (encoded)
                reading.cutIn = decode(*encoded);
            break;
        }
        const QString entry = decode(*encoded);
        if (steps.entry)
            steps.entry(entry);
        const QString name = restoredName(entry);
        if (name.isEmpty()) {
            reading.outside.append(entry);
            archive.seek(archive.position() + length);
        } else {
            const qint64 start = archive.position();
            // The file is written only once its stream has proved whole, so a damaged entry never leaves a
            // torn file behind, nor removes an earlier entry's file of the same name.
            int result = inflateStream(archive, length, nullptr);
            if (result == 0 && !folder.isEmpty()) {
                archive.seek(start);
                FileStream file(folder + name, FileStream::Mode::Write);
                result = inflateStream(archive, length, &file);
                file.close();
            }
            if (result == 0)
                reading.written.append(name);
            else
                reading.damaged.emplace_back(entry, result);
        }
        if (steps.done)
            steps.done(archive.position());
    }
    return reading;
}

} // namespace tavelorn::archive
