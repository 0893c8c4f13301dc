/*
 * Checks how archive entries and volumes are laid out and read back, from the length digits of one
 * entry up to the frame of a volume. The reading tests put archive bytes together with RawArchive,
 * write them to a file and let readEntries unpack them into a target folder, so the reader is
 * tried on input that appendEntry did not make. The Reading it returns tells apart written,
 * outside and damaged entries and an archive that was cut off. appendEntry is checked the other
 * way round: its bytes are taken apart by offset and unpacked by zlib itself.
 */
#include "platform/files/firm_archive.h"
#include "maintenance/archive/volumes.h"
#include "platform/files/files.h"
#include "platform/files/work_folders.h"
#include "support/scripted_prompter.h"

#include <gmock/gmock.h>

#include <zlib.h>

namespace tavelorn::archive {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

QByteArray digits(std::initializer_list<int> bytes) {
    QByteArray result;
    for (const int byte : bytes)
        result += char(byte);
    return result;
}

TEST(ArchiveFormat, LengthsAreFiveBase255Digits) {
    // The most significant digit comes first. 1000 is 3 * 255 + 235, so it ends in 3, 0xEB; 100000
    // is 65025 + 137 * 255 + 40, so it ends in 1, 0x89, 0x28. The last case is 255^5 - 1, the most
    // that five digits hold.
    const std::vector<std::pair<qint64, QByteArray>> cases{
        {0, digits({0, 0, 0, 0, 0})},
        {254, digits({0, 0, 0, 0, 0xFE})},
        {255, digits({0, 0, 0, 1, 0})},
        {1000, digits({0, 0, 0, 3, 0xEB})},
        {255 * 255, digits({0, 0, 1, 0, 0})},
        {100000, digits({0, 0, 1, 0x89, 0x28})},
        {1078203909374, digits({254, 254, 254, 254, 254})},
    };
    for (const auto& [length, expected] : cases) {
        EXPECT_EQ(lengthDigits(length), expected) << length;
        EXPECT_EQ(lengthOf(expected), length) << length;
    }
    // A digit runs from 0 to 254, so 0xFF is none, and four digits are too few; both give -1, not
    // an exception.
    EXPECT_EQ(lengthOf(digits({0, 0, 0, 0, 0xFF})), -1);
    EXPECT_EQ(lengthOf(digits({0, 0, 0, 0})), -1);
    EXPECT_THROW(lengthDigits(1078203909375), Error);
}

TEST(ArchiveFormat, OnlyBareNamesAreRestored) {
    for (const QString name : {"SKUCHB01.DBF", "a b.txt", "..x", "YKSYSTEM.DBC"})
        EXPECT_EQ(restoredName(name), name);
    for (const QString name : {"", ".", "..", "..\\MAIN\\SYMAIN.DBF", "../etc", "/etc/passwd", "C:X", "A\\B"})
        EXPECT_EQ(restoredName(name), "") << name.toStdString();
}

/// Raw bytes of an archive, as another writer may have made them.
struct RawArchive {
    QByteArray bytes;

    // The length counts the stream as it is passed in, so even a shortened stream leaves the next
    // entry where the reader looks for it.
    RawArchive& entry(const QByteArray& name, const QByteArray& stream) {
        bytes += name + '\0' + lengthDigits(stream.size()) + stream;
        return *this;
    }
    // compress takes the buffer's capacity in size and leaves the length it used there, hence the
    // cut at the end. Empty content still gives a stream of a few bytes.
    static QByteArray zlibOf(const QByteArray& content) {
        uLongf size = compressBound(uLong(content.size()));
        QByteArray stream(int(size), '\0');
        compress(reinterpret_cast<Bytef*>(stream.data()), &size,
                 reinterpret_cast<const Bytef*>(content.data()), uLong(content.size()));
        return stream.left(int(size));
    }
};

class ArchiveEntries : public testing::Test {
protected:
    QString write(const QByteArray& bytes) {
        const QString path = work.path() + "a.000";
        writeBytes(path, bytes);
        return path;
    }
    // Ends in a slash because the tests append file names to it directly. They call it repeatedly,
    // so makeFolder has to accept a folder that already exists.
    QString target() {
        makeFolder(work.path() + "T");
        return work.path() + "T/";
    }

    WorkFolder work;
};

TEST_F(ArchiveEntries, ReadBackWhatAnyWriterPutThere) {
    // Three million equal bytes pack into a few thousand, so the length of the stream says little
    // about the size of the file it unpacks to.
    const QByteArray blank(3'000'000, ' ');
    const QByteArray archive = RawArchive()
                                   .entry("PRAZDNY.TXT", RawArchive::zlibOf(""))
                                   .entry("BLANK.DBF", RawArchive::zlibOf(blank))
                                   .entry("X.TXT", RawArchive::zlibOf("first"))
                                   .entry("X.TXT", RawArchive::zlibOf("second"))
                                   .bytes;
    const Reading reading = readEntries(write(archive), target());
    EXPECT_TRUE(reading.isComplete());
    EXPECT_THAT(listFiles(target()), UnorderedElementsAre("PRAZDNY.TXT", "BLANK.DBF", "X.TXT"));
    EXPECT_EQ(readBytes(target() + "BLANK.DBF"), blank);
    EXPECT_EQ(readBytes(target() + "PRAZDNY.TXT"), "");
    // Of two entries with one name the later wins, and the listing above shows a single X.TXT.
    EXPECT_EQ(readBytes(target() + "X.TXT"), "second");
}

TEST_F(ArchiveEntries, ADamagedOrEscapingEntryIsSkippedAndTheRestRead) {
    QByteArray damaged = RawArchive::zlibOf("the content of a damaged file");
    // The last four bytes of a zlib stream are its checksum, so the sixth from the end lies in the
    // compressed data before it. The entry's name and length stay right.
    damaged[damaged.size() - 6] ^= 0x55;
    const QByteArray archive = RawArchive()
                                   .entry("..\\MAIN\\SYMAIN.DBC", RawArchive::zlibOf("evil"))
                                   .entry("../escape", RawArchive::zlibOf("evil"))
                                   .entry("POKAZENY.TXT", damaged)
                                   .entry("KRATKY.TXT", RawArchive::zlibOf("cut").chopped(3))
                                   .entry("DOBRY.TXT", RawArchive::zlibOf("good"))
                                   .bytes;
    const Reading reading = readEntries(write(archive), target());
    EXPECT_THAT(reading.outside, ElementsAre("..\\MAIN\\SYMAIN.DBC", "../escape"));
    ASSERT_EQ(reading.damaged.size(), 2);
    EXPECT_EQ(reading.damaged[0].first, "POKAZENY.TXT");
    EXPECT_EQ(reading.damaged[1].first, "KRATKY.TXT");
    EXPECT_THAT(listFiles(target()), ElementsAre("DOBRY.TXT"));
    // Seen from T/, "../escape" would land here, beside the target folder.
    EXPECT_FALSE(fileExists(work.path() + "escape"));
    EXPECT_FALSE(reading.isComplete());
}

TEST_F(ArchiveEntries, AnArchiveCutInsideAHeaderEndsThere) {
    const QByteArray whole = RawArchive().entry("A.TXT", RawArchive::zlibOf("a")).bytes;
    // The first cut ends inside a name, before its zero byte; the second has the zero byte but
    // only two of the five length digits.
    for (const QByteArray& cut : {whole + "B.TX", whole + "B.TXT" + '\0' + '\0' + '\0'}) {
        const Reading reading = readEntries(write(cut), target());
        EXPECT_TRUE(reading.cutOff);
        EXPECT_THAT(reading.written, ElementsAre("A.TXT"));
    }
    EXPECT_TRUE(readEntries(write(""), target()).isComplete());
}

TEST_F(ArchiveEntries, AnEntryRoundTripsAndIsOneZlibStream) {
    const QByteArray content = QByteArray("Faktura vydaná ").repeated(50'000);
    writeBytes(work.path() + "F.TXT", content);
    for (const int level : {0, 6, 9}) {
        {
            FileStream archive(work.path() + "a.000", FileStream::Mode::Write);
            appendEntry(archive, "F.TXT", work.path() + "F.TXT", level);
            archive.close();
        }
        const QByteArray bytes = readBytes(work.path() + "a.000");
        ASSERT_TRUE(bytes.startsWith(QByteArray("F.TXT") + '\0'));
        // The name takes 5 bytes, its zero byte 1 and the length 5, so the stream starts at 11 and
        // here runs to the end of the file.
        const QByteArray stream = bytes.mid(11);
        EXPECT_EQ(lengthOf(bytes.mid(6, 5)), stream.size());
        uLongf size = uLongf(content.size());
        QByteArray out(content.size(), '\0');
        // uncompress unpacks one stream only, so content split over several streams would not come
        // out whole.
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size())),
                  Z_OK);
        EXPECT_EQ(out, content);
    }
}

TEST_F(ArchiveEntries, VolumesAreFramedAndRecognised) {
    writeBytes(work.path() + "AR240131.001", "AR240131*001" + QByteArray("body") + "AR240131+002");
    writeBytes(work.path() + "AR240131.002", "AR240131+002" + QByteArray("rest") + "AR240131!003");
    // The extension 007 disagrees with the 001 at the start, and the 005 at the end does not
    // follow 001; the volumes above agree in both.
    writeBytes(work.path() + "AR240131.007", "AR240131*001" + QByteArray("body") + "AR240131+005");
    const Volume first = recogniseVolume(work.path() + "AR240131.001");
    EXPECT_TRUE(first.isVolume && first.isFirst && !first.isLast);
    EXPECT_EQ(first.next, 2);
    const Volume second = recogniseVolume(work.path() + "AR240131.002");
    EXPECT_TRUE(second.isVolume && !second.isFirst && second.isLast);
    EXPECT_EQ(second.number, 2);
    EXPECT_FALSE(recogniseVolume(work.path() + "AR240131.007").isVolume);
}

} // namespace
} // namespace tavelorn::archive
