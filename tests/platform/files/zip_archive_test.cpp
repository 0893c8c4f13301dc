/*
 * Checks an archive by building it in memory and reading it back. The broken cases start from a
 * good archive and alter its bytes, because a reader must return either the whole list of entries
 * or nothing at all.
 */
#include "platform/files/zip_archive.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

const QDateTime moment(QDate(2026, 3, 2), QTime(9, 5, 6));

TEST(ZipArchive, ReadsBackWhatItWroteUnderBareNames) {
    const QByteArray big = QByteArray("0000FV0120260001").repeated(5000);
    const QByteArray archive =
        zipArchive({{"E01-0001.EXP", big}, {"PRAZDNY.TXT", {}}, {"Přenos.txt", "řádek"}}, moment);
    const std::optional<std::vector<ZipEntry>> read = zipEntries(archive, 1'000'000);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0].name, "E01-0001.EXP");
    EXPECT_EQ((*read)[0].content, big);
    EXPECT_TRUE((*read)[1].content.isEmpty());
    EXPECT_EQ((*read)[2].name, "Přenos.txt");
    EXPECT_EQ((*read)[2].content, "řádek");
}

TEST(ZipArchive, AnArchiveThatIsNotWholeGivesNothing) {
    const QByteArray archive = zipArchive({{"A.EXP", QByteArray("0000").repeated(1000)}}, moment);
    QByteArray altered = archive;
    // The local header takes 30 bytes and the name A.EXP five more, so the content starts at 35
    // and byte 40 lies within it.
    altered[40] = char(altered[40] ^ 0x55); // inside the deflated content
    QByteArray renamed = archive;
    // The name stands in the archive twice. The last one is in the central directory, and the
    // replacement is also five bytes long, so no offset or length moves.
    const qsizetype central = renamed.lastIndexOf("A.EXP");
    renamed.replace(central, 5, "../AB");
    const struct {
        const char* what;
        QByteArray archive;
        // The entry unpacks to 4 × 1000 = 4000 bytes, so a limit of 3999 is too small by one.
        qsizetype limit;
    } cases[] = {
        {"cut short", archive.left(archive.size() - 30), 1'000'000},
        {"a changed byte", altered, 1'000'000},
        {"more than the limit", archive, 3999},
        {"not an archive", QByteArray("PK nothing here"), 1'000'000},
        {"empty", QByteArray(), 1'000'000},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(zipEntries(c.archive, c.limit)) << c.what;
    const std::optional<std::vector<ZipEntry>> outside = zipEntries(renamed, 1'000'000);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->front().name, "AB") << "a folder in a name is dropped";
}

} // namespace
} // namespace tavelorn
