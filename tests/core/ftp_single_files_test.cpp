#include "core/web/ftp_client.h"
#include "platform/files/files.h"
#include "support/loopback_servers.h"
#include "support/temporary_folder.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// The single-file actions of the FTP program, and what it logs of its login, as a caller that starts it
// with its arguments sees them in the server's folder, the local folder and ftp.txt.
struct FtpSingleFiles : testing::Test {
    FtpSingleFiles() {
        makeFolder("remote/ceniky");
        server = std::make_unique<FtpServer>("remote", "eshop", "tajne");
    }
    bool run(const QString& local, const QString& action, const QString& nameCase = {},
             const QString& remoteFolder = {}) {
        return FTPCLNT("127.0.0.1", "eshop", "tajne", Value(server->port()), local, remoteFolder, Value("5"),
                       Value(action), {}, nameCase);
    }
    std::string log() const { return readText("ftp.txt").toStdString(); }
    qsizetype stores() const { return server->commands().filter(QRegularExpression("^STOR ")).size(); }

    TemporaryFolder folder;
    std::unique_ptr<FtpServer> server;
};

TEST_F(FtpSingleFiles, TheRemoteFolderIsEnteredAfterTheLoginForBothDirections) {
    writeBytes("foto_1.jpg", "JPEG");
    ASSERT_TRUE(run("foto_1.jpg", "UPFI", {}, "ceniky"));
    EXPECT_EQ(readBytes("remote/ceniky/foto_1.jpg"), "JPEG");
    EXPECT_FALSE(fileExists("remote/foto_1.jpg"));

    writeBytes("remote/ceniky/cenik.csv", "A1;100\n");
    writeBytes("remote/cenik.csv", "jiny\n");
    makeFolder("stazene");
    ASSERT_TRUE(run("stazene\\cenik.csv", "DOFI", {}, "ceniky"));
    EXPECT_EQ(readBytes("stazene/cenik.csv"), "A1;100\n");
}

TEST_F(FtpSingleFiles, OneFileIsDownloadedIntoTheFolderOfItsLocalPath) {
    writeBytes("remote/cenik.csv", "A1;100\n");
    makeFolder("stazene");
    // The name is what follows the last backslash; what comes before it, backslash and all, is the folder.
    ASSERT_TRUE(run("stazene\\cenik.csv", "DOFI"));
    EXPECT_EQ(readBytes("stazene/cenik.csv"), "A1;100\n");
    EXPECT_FALSE(fileExists("cenik.csv"));

    ASSERT_TRUE(run("cenik.csv", "DOFI"));
    EXPECT_EQ(readBytes("cenik.csv"), "A1;100\n") << "without a backslash, into the current folder";

    run("chybi\\cenik.csv", "DOFI");
    EXPECT_FALSE(folderExists("chybi")) << "a local folder is not made";
}

TEST_F(FtpSingleFiles, ADownloadThatTheServerRefusesLeavesTheLocalFileAsItWas) {
    writeBytes("cenik.csv", "A1;90\n");
    run("cenik.csv", "DOFI"); // the server has no such file and answers 550
    EXPECT_EQ(readBytes("cenik.csv"), "A1;90\n");
}

TEST_F(FtpSingleFiles, TheServerNameOfAnUploadedFile) {
    makeFolder("fotky");
    writeBytes("fotky/Foto_2.JPG", "JPEG");
    writeBytes("cenik.2027.Csv", "A1;100\n");
    const struct {
        const char *local, *nameCase, *stored;
    } cases[]{
        {"fotky\\Foto_2.JPG", "", "foto_2.jpg"}, // only what follows the last backslash
        {"fotky\\Foto_2.JPG", "UL", "FOTO_2.jpg"},  {"fotky\\Foto_2.JPG", "X", "FOTO_2.JPG"},
        {"cenik.2027.Csv", "UL", "CENIK.2027.csv"}, // up to the last dot in capitals
        {"cenik.2027.Csv", "", "cenik.2027.csv"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.local) + " " + each.nameCase);
        ASSERT_TRUE(run(each.local, "UPFI", each.nameCase));
        EXPECT_EQ(listFiles("remote"), QStringList{each.stored});
        removeFile("remote/" + QString(each.stored));
    }
}

TEST_F(FtpSingleFiles, AnEmptyOrMissingFileIsNotUploaded) {
    writeBytes("prazdny.txt", "");
    ASSERT_TRUE(run("prazdny.txt", "UPFI"));
    EXPECT_THAT(log(), HasSubstr("Nelze otevřít soubor prazdny.txt"));

    ASSERT_TRUE(run("chybi.txt", "UPFI"));
    EXPECT_EQ(stores(), 0);
    EXPECT_TRUE(listFiles("remote").isEmpty());
}

TEST_F(FtpSingleFiles, TheLogHoldsEachCommandWithItsReplyButNeverThePassword) {
    writeBytes("foto_1.jpg", "JPEG");
    ASSERT_TRUE(run("foto_1.jpg", "UPFI"));
    const QString logged = readText("ftp.txt");
    // Each line begins with the date and time; the command PASS is shown without what it carries.
    for (const char* expected :
         {"USER eshop\\s*\\n.*331 ", "PASS\\s*\\n.*230 ", "STOR foto_1\\.jpg\\s*\\n(.*\\n)?.*226 "})
        EXPECT_TRUE(logged.contains(QRegularExpression(expected))) << expected << "\n" << log();
    EXPECT_TRUE(logged.contains(
        QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d", QRegularExpression::MultilineOption)));
    EXPECT_THAT(log(), Not(HasSubstr("tajne")));
}

TEST_F(FtpSingleFiles, AServerThatAsksForNoPasswordIsOnlyQuit) {
    makeFolder("open/remote");
    const FtpServer open("open/remote", "eshop", "tajne", false, true);
    writeBytes("foto_1.jpg", "JPEG");
    FTPCLNT("127.0.0.1", "eshop", "tajne", Value(open.port()), "foto_1.jpg", {}, {}, Value("UPFI"), {}, {});
    EXPECT_FALSE(fileExists("open/remote/foto_1.jpg"));
    EXPECT_THAT(open.commands(), Contains("USER eshop"));
    EXPECT_TRUE(open.commands().filter(QRegularExpression("^(STOR|PASS)")).isEmpty())
        << open.commands().join(u',').toStdString();
}

TEST_F(FtpSingleFiles, AServerThatCannotBeReachedGetsNothingAndTheRunSaysSo) {
    writeBytes("foto_1.jpg", "JPEG");
    const int closed = server->port();
    server.reset();
    EXPECT_FALSE(
        FTPCLNT("127.0.0.1", "eshop", "tajne", Value(closed), "foto_1.jpg", {}, {}, Value("UPFI"), {}, {}));
    EXPECT_TRUE(fileExists("ftp.txt")) << "the log is opened before the connection is looked at";
}

TEST_F(FtpSingleFiles, AServerThatNeverAnswersFailsAfterTheTimeOut) {
    // The system accepts the connection for it, but it never greets.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    writeBytes("foto_1.jpg", "JPEG");
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(FTPCLNT("127.0.0.1", "eshop", "tajne", Value(int(silent.serverPort())), "foto_1.jpg", {},
                         Value(2), Value("UPFI"), {}, {}));
    EXPECT_GE(clock.elapsed(), 1500);
    EXPECT_LT(clock.elapsed(), 8000) << "two seconds, not the ten of an empty time-out";
}

// A remote folder that the server does not have: the answer to CWD is not looked at, so the file goes into
// the folder the login starts in, and a download takes the file from there.
TEST_F(FtpSingleFiles, WithoutTheRemoteFolderTheFileGoesWhereTheLoginStarts) {
    writeBytes("foto_1.jpg", "JPEG");
    run("foto_1.jpg", "UPFI", {}, "neni");
    EXPECT_EQ(readBytes("remote/foto_1.jpg"), "JPEG");
    EXPECT_FALSE(folderExists("remote/neni"));

    writeBytes("remote/cenik.csv", "A1;100\n");
    makeFolder("stazene");
    run("stazene\\cenik.csv", "DOFI", {}, "neni");
    EXPECT_EQ(readBytes("stazene/cenik.csv"), "A1;100\n");
}

// A server behind a translating router names an outside address in its PASV reply: the data connection goes
// to the host of the control connection all the same, on the port the reply's last two numbers give.
TEST_F(FtpSingleFiles, TheDataConnectionGoesToTheControlHostWhateverThePassiveReplyNames) {
    server = std::make_unique<FtpServer>("remote", "eshop", "tajne", false, false, "192.168.1.5");
    writeBytes("remote/cenik.csv", "A1;100\n");
    ASSERT_TRUE(run("cenik.csv", "DOFI"));
    EXPECT_THAT(log(), HasSubstr("(192,168,1,5,")) << "the reply named the outside address";
    EXPECT_EQ(readBytes("cenik.csv"), "A1;100\n");
    writeBytes("foto_1.jpg", "JPEG");
    ASSERT_TRUE(run("foto_1.jpg", "UPFI"));
    EXPECT_EQ(readBytes("remote/foto_1.jpg"), "JPEG");
}

} // namespace
} // namespace tavelorn
