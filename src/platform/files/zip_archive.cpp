/*
 * Builds ZIP archives in memory and takes them apart. zipArchive writes each entry's local header
 * and packed data in turn while it gathers the central directory beside them, then appends the
 * directory and the end record. zipEntries goes the other way: it finds the end record from the
 * back, walks the directory and follows each offset to the data. A checksum of the unpacked
 * content, written by the one, is compared by the other.
 */
#include "platform/files/zip_archive.h"

#include "platform/files/checksums.h"
#include "platform/values/error.h"

#include <zlib.h>

namespace tavelorn {
namespace {

constexpr quint16 deflated = 8, utf8Names = 0x0800, version = 20;

// Low byte first, as ZIP holds its numbers: 0x0800 goes out as 00 08.
void put16(QByteArray& to, quint16 value) {
    to.append(char(value & 0xff)).append(char(value >> 8));
}

void put32(QByteArray& to, quint32 value) {
    put16(to, quint16(value & 0xffff));
    put16(to, quint16(value >> 16));
}

/// Raw deflate, as ZIP holds it: no zlib header and no checksum of its own.
QByteArray deflate(const QByteArray& content) {
    z_stream stream{};
    // The minus before MAX_WBITS is what asks zlib for raw data; inflated() must pass the same.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error("Kompresi nelze spustit.");
    // deflateBound gives the most that this content can take, so a single call with Z_FINISH is
    // enough and any result but Z_STREAM_END is a failure.
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int result = ::deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw Error("Data nelze zkomprimovat.");
    packed.resize(qsizetype(stream.total_out));
    return packed;
}

// Hours from bit 11, minutes from bit 5, then seconds halved: 13:45:31 gives 26624 + 1440 + 15 =
// 28079, which reads back as 13:45:30.
quint16 dosTime(const QDateTime& moment) {
    const QTime time = moment.time();
    return quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
}

// Years count from 1980, and an earlier one becomes 1980 with its month and day kept. 5 March 2024
// gives 44 × 512 + 3 × 32 + 5 = 22629.
quint16 dosDate(const QDateTime& moment) {
    const QDate date = moment.date();
    return quint16(((std::max(date.year(), 1980) - 1980) << 9) | (date.month() << 5) | date.day());
}

// Reads a little-endian number of up to four bytes, the highest first. It checks no bounds, so the
// caller must know that the bytes lie within the view.
quint32 get(QByteArrayView from, qsizetype at, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | quint8(from[at + i]);
    return value;
}

/// Raw deflate into at most `size` bytes, which must come out exactly.
std::optional<QByteArray> inflated(QByteArrayView packed, qsizetype size) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    QByteArray content(size, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(content.data());
    stream.avail_out = uInt(content.size());
    const int result = ::inflate(&stream, Z_FINISH);
    // Content longer than `size` runs out of room and never reaches Z_STREAM_END; shorter content
    // reaches it, but total_out gives it away.
    const bool whole = result == Z_STREAM_END && qsizetype(stream.total_out) == size;
    inflateEnd(&stream);
    return whole ? std::optional(content) : std::nullopt;
}

} // namespace

std::optional<std::vector<ZipEntry>> zipEntries(QByteArrayView archive, qsizetype limit) {
    constexpr qsizetype endLength = 22, directoryLength = 46, localLength = 30;
    // The end record has 22 bytes and then a comment of up to 65535, so its mark is sought
    // backwards from the last place where it fits. An archive under 22 bytes starts below zero and
    // fails the check after the loop.
    qsizetype end = archive.size() - endLength;
    while (end >= 0 && end >= archive.size() - endLength - 0xffff && get(archive, end, 4) != 0x06054b50)
        --end;
    if (end < 0 || end < archive.size() - endLength - 0xffff)
        return std::nullopt;
    const quint32 count = get(archive, end + 10, 2);
    qsizetype at = get(archive, end + 16, 4);
    std::vector<ZipEntry> entries;
    qsizetype total = 0;
    for (quint32 n = 0; n < count; ++n) {
        // Each record must lie wholly before the end record, which keeps the reads of its fixed
        // fields inside the archive.
        if (at + directoryLength > end || get(archive, at, 4) != 0x02014b50)
            return std::nullopt;
        const quint32 method = get(archive, at + 10, 2), crc = get(archive, at + 16, 4);
        const qsizetype packedSize = get(archive, at + 20, 4), size = get(archive, at + 24, 4);
        const qsizetype nameLength = get(archive, at + 28, 2);
        // Name, extra field and comment follow the fixed part; their lengths together lead to the
        // next record.
        const qsizetype skipped = nameLength + get(archive, at + 30, 2) + get(archive, at + 32, 2);
        const qsizetype local = get(archive, at + 42, 4);
        if (at + directoryLength + skipped > end)
            return std::nullopt;
        const QByteArrayView rawName = archive.sliced(at + directoryLength, nameLength);
        const bool utf8 = get(archive, at + 8, 2) & utf8Names;
        QString name = utf8 ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        // Moves on before the folder check, whose `continue` would otherwise meet the same record
        // again.
        at += directoryLength + skipped;
        if (name.endsWith(u'/') || name.endsWith(u'\\'))
            continue;
        // Either separator counts: "a/b\c.txt" becomes "c.txt".
        name = name.section(u'/', -1).section(u'\\', -1);
        if (local + localLength > archive.size() || get(archive, local, 4) != 0x04034b50)
            return std::nullopt;
        // The local header has its own lengths of name and extra field, which may differ from the
        // directory's, so the start of the data is reckoned from these.
        const qsizetype data =
            local + localLength + get(archive, local + 26, 2) + get(archive, local + 28, 2);
        // The claimed size counts before anything is unpacked, so no memory is set aside beyond
        // the limit. With a limit of 1000, files of 600 and 500 bytes stop at the second, when the
        // total is 1100.
        total += size;
        if (name.isEmpty() || name == u".." || total > limit || data + packedSize > archive.size())
            return std::nullopt;
        const QByteArrayView packed = archive.sliced(data, packedSize);
        std::optional<QByteArray> content;
        // A stored file whose two sizes differ, or another method, leaves `content` empty and is
        // refused below.
        if (method == 0 && packedSize == size)
            content = packed.toByteArray();
        else if (method == deflated)
            content = inflated(packed, size);
        if (!content || crc32Of(*content) != crc)
            return std::nullopt;
        entries.push_back({name, *content});
    }
    return entries;
}

QByteArray zipArchive(const std::vector<ZipEntry>& entries, const QDateTime& modified) {
    QByteArray archive, directory;
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        const QByteArray packed = deflate(entry.content);
        // Taken before the local header is appended, as the directory must point at that header's
        // first byte.
        const quint32 offset = quint32(archive.size());
        // Both headers hold these fields in this order, so one lambda keeps them alike; the
        // directory adds a version before them and further fields after.
        const auto common = [&](QByteArray& to) {
            put16(to, version);
            put16(to, utf8Names);
            put16(to, deflated);
            put16(to, dosTime(modified));
            put16(to, dosDate(modified));
            put32(to, crc32Of(entry.content));
            put32(to, quint32(packed.size()));
            put32(to, quint32(entry.content.size()));
            put16(to, quint16(name.size()));
            put16(to, 0); // no extra field
        };
        put32(archive, 0x04034b50);
        common(archive);
        archive += name + packed;

        put32(directory, 0x02014b50);
        put16(directory, version);
        common(directory);
        put16(directory, 0); // no comment
        put16(directory, 0); // first disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += name;
    }
    const quint32 start = quint32(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    // The count stands twice, for this disk and for the whole archive, which are the same here.
    put16(archive, quint16(entries.size()));
    put16(archive, quint16(entries.size()));
    put32(archive, quint32(directory.size()));
    put32(archive, start);
    // The comment's length; with none, the end record is the last 22 bytes, where zipEntries looks
    // first.
    put16(archive, 0);
    return archive;
}

} // namespace tavelorn
