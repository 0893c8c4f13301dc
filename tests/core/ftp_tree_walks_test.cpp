#include "core/web/ftp_client.h"
#include "platform/files/files.h"
#include "support/loopback_servers.h"
#include "support/temporary_folder.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

// The FTP program's two tree actions as the server sees them: which folders it makes, enters and leaves, and
// where each file lands.
struct FtpTreeWalks : testing::Test {
    FtpTreeWalks() {
        makeFolder("remote");
        server = std::make_unique<FtpServer>("remote", "eshop", "tajne");
    }
    bool run(const QString& local, const QString& action) {
        return FTPCLNT("127.0.0.1", "eshop", "tajne", Value(server->port()), local, {}, {}, Value(action), {},
                       {});
    }
    /// The commands that make, enter and leave folders, in order, a folder's name without its final slash.
    QStringList walk() const {
        QStringList steps;
        for (QString command : server->commands().filter(QRegularExpression("^(MKD|CWD|CDUP)\\b"))) {
            if (command.endsWith(u'/'))
                command.chop(1);
            steps << command;
        }
        return steps;
    }

    TemporaryFolder folder;
    std::unique_ptr<FtpServer> server;
};

TEST_F(FtpTreeWalks, TheMirrorMakesEachFolderBeforeItsSubfoldersAndFillsThem) {
    makeFolder("web/A/B");
    makeFolder("web/C");
    writeBytes("web/A/B/stul.txt", "stul");
    writeBytes("web/C/zidle.txt", "zidle");

    ASSERT_TRUE(run("web", ""));
    // Every subfolder of a level is made before the walk goes down into any of them.
    EXPECT_EQ(walk().filter(QRegularExpression("^MKD ")), (QStringList{"MKD a", "MKD c", "MKD b"}));
    EXPECT_EQ(readBytes("remote/a/b/stul.txt"), "stul");
    EXPECT_EQ(readBytes("remote/c/zidle.txt"), "zidle");
    EXPECT_TRUE(listFiles("remote").isEmpty());
    EXPECT_TRUE(listFiles("remote/a").isEmpty());
}

TEST_F(FtpTreeWalks, BothWalksKeepToTheRemoteFolderGiven) {
    makeFolder("remote/obchod");
    makeFolder("web/A");
    writeBytes("web/A/stul.txt", "stul");
    ASSERT_TRUE(FTPCLNT("127.0.0.1", "eshop", "tajne", Value(server->port()), "web", "obchod", {}, Value(""),
                        {}, {}));
    EXPECT_EQ(readBytes("remote/obchod/a/stul.txt"), "stul");
    EXPECT_FALSE(folderExists("remote/a"));

    makeFolder("remote/obchod/ceniky");
    writeBytes("remote/obchod/ceniky/jaro.csv", "A2;90\n");
    writeBytes("remote/jaro.csv", "jiny\n");
    makeFolder("stazene/ceniky");
    makeFolder("stazene/a");
    ASSERT_TRUE(FTPCLNT("127.0.0.1", "eshop", "tajne", Value(server->port()), "stazene\\", "obchod", {},
                        Value("DOWN"), {}, {}));
    EXPECT_EQ(readBytes("stazene/ceniky/jaro.csv"), "A2;90\n");
    EXPECT_EQ(readBytes("stazene/a/stul.txt"), "stul");
    EXPECT_FALSE(fileExists("stazene/jaro.csv"));
}

TEST_F(FtpTreeWalks, AFolderThatCannotBeEnteredIsPassedOverWhole) {
    // Listed in capitals, so it counts as there and is not made; but the server's names are case-sensitive,
    // so the folder in small letters cannot be entered.
    makeFolder("remote/Katalog");
    makeFolder("web/Katalog/Stoly");
    writeBytes("web/Katalog/stul.txt", "stul");
    writeBytes("web/Katalog/Stoly/zidle.txt", "zidle");
    writeBytes("web/index.html", "<html/>");

    ASSERT_TRUE(run("web", ""));
    EXPECT_EQ(readBytes("remote/index.html"), "<html/>");
    EXPECT_THAT(walk(), Not(Contains("MKD katalog")));
    EXPECT_THAT(walk(), Not(Contains("MKD stoly")));
    EXPECT_EQ(listFiles("remote"), QStringList{"index.html"});
    EXPECT_EQ(listFolders("remote"), QStringList{"Katalog"});
    EXPECT_TRUE(listFiles("remote/Katalog").isEmpty());
}

TEST_F(FtpTreeWalks, TheDownloadPassesOverDotFoldersAndLogsWhatItListed) {
    for (const char* name : {"ceniky", ".skryta"}) {
        makeFolder("remote/" + QString(name));
        makeFolder("stazene/" + QString(name));
        writeBytes("remote/" + QString(name) + "/jaro.csv", "A2;90\n");
    }
    writeBytes("remote/cenik.csv", "A1;100\n");

    ASSERT_TRUE(run("stazene\\", "DOWN"));
    EXPECT_EQ(readBytes("stazene/cenik.csv"), "A1;100\n");
    EXPECT_EQ(readBytes("stazene/ceniky/jaro.csv"), "A2;90\n");
    EXPECT_FALSE(fileExists("stazene/.skryta/jaro.csv"));
    EXPECT_THAT(walk(), Not(Contains("CWD .skryta")));

    // Every name of a listing on a line of its own.
    const QString logged = readText("ftp.txt");
    for (const char* name : {"cenik.csv", "ceniky/", "jaro.csv"})
        EXPECT_TRUE(logged.contains(
            QRegularExpression(QString("^(\\S+ \\S+ )?%1\\s*$").arg(QRegularExpression::escape(name)),
                               QRegularExpression::MultilineOption)))
            << name << "\n"
            << logged.toStdString();
}

TEST_F(FtpTreeWalks, TheDownloadPassesOverAFolderWhoseNameEndsInADot) {
    makeFolder("remote/zaloha.");
    makeFolder("stazene/zaloha.");
    writeBytes("remote/zaloha./jaro.csv", "A2;90\n");
    ASSERT_TRUE(run("stazene\\", "DOWN"));
    EXPECT_FALSE(fileExists("stazene/zaloha./jaro.csv"));
    EXPECT_THAT(walk(), Not(Contains("CWD zaloha.")));
}

} // namespace
} // namespace tavelorn
