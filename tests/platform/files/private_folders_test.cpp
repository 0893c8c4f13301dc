// Folders of the running program's own, for files that it hands on, and secrets handed to a program on its
// input.

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/private_folders.h"
#include "platform/files/programs.h"
#include "platform/values/error.h"
#include "support/temporary_folder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

constexpr QFile::Permissions othersRights = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

TEST(PrivateFolders, EachIsNewAndTheOwnersAloneAndOnlyTheyAreRemoved) {
    const TemporaryFolder start;
    const QString first = newPrivateFolder(), second = newPrivateFolder();
    EXPECT_NE(first, second);
    for (const QString& folder : {privateRunFolder(), first, second}) {
        ASSERT_TRUE(folderExists(folder)) << folder.toStdString();
        EXPECT_EQ(QFileInfo(folder).permissions() & othersRights, QFile::Permissions())
            << folder.toStdString();
        EXPECT_FALSE(QFileInfo(folder).isSymLink());
    }
    EXPECT_TRUE(first.startsWith(privateRunFolder()) && listFiles(first).isEmpty());

    writeBytes(first + "FV0120260001.pdf", "%PDF");
    removePrivateFolder(first);
    EXPECT_FALSE(folderExists(first));

    // A path that names no such folder, or leads out of one, removes nothing.
    makeFolder("data");
    writeBytes("data/KNIHA.DBF", "kniha");
    makeFolder(second + "vnitrni");
    for (const QString& other : {resolvePath("data"), second + "../", privateRunFolder(), second + "vnitrni/",
                                 second + "../../" + fileNameOf(start.path()) + "/data"})
        removePrivateFolder(other);
    EXPECT_EQ(readBytes("data/KNIHA.DBF"), "kniha");
    EXPECT_TRUE(folderExists(second + "vnitrni"));
    removePrivateFolder(second);
    EXPECT_FALSE(folderExists(second));
    EXPECT_TRUE(folderExists(privateRunFolder()));
}

TEST(Programs, ASecretGoesOnTheInputAndAProgramThatLeavesItUnreadStillEnds) {
    const TemporaryFolder start;
    const ProgramResult read = runProgramWithInput(
        "sh", {"-c", "IFS= read -r heslo; printf '%s|%s' \"$heslo\" \"$#\""}, "tajné heslo\n");
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(read.output), "tajné heslo|0");
    // More than a pipe holds, to a program that never reads it.
    EXPECT_EQ(runProgramWithInput("true", {}, QByteArray(1 << 20, 'x')).exitCode, 0);
    EXPECT_THROW(runProgramWithInput("no-such-program", {}, "heslo\n"), Error);
}

} // namespace
} // namespace tavelorn
