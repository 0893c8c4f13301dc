/*
 * Runs FtpSession against an FtpServer on the loopback address that serves the folder "remote".
 * The tests check both ends: the result of each call, and the files on disk or the commands the
 * server noted. A session has to be opened before it is used, and its paths are relative to the
 * folder it has entered. The last test runs the same steps against a server with TLS and one
 * without.
 */
#include "platform/files/files.h"
#include "platform/net/ftp.h"
#include "support/loopback_servers.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace tavelorn::net {
namespace {

class FtpTest : public testing::Test {
protected:
    // Declared before the server, so it is destroyed after it and the served files outlast the
    // server.
    TemporaryFolder folder;
    std::unique_ptr<FtpServer> server;
    QStringList log;

    void SetUp() override {
        // The tree is written before the server starts. The tests share this starting state: one
        // folder with one price list.
        makeFolder("remote/ceniky");
        writeBytes("remote/ceniky/cenik.csv", "A1;100\n");
        server = std::make_unique<FtpServer>("remote", "eshop", "tajne");
    }
    FtpLogin login(const QString& password = "tajne") const {
        return {.host = "127.0.0.1", .port = server->port(), .user = "eshop", .password = password};
    }
};

TEST_F(FtpTest, ASessionWorksTheRemoteTreeAndNeverLogsThePassword) {
    FtpSession ftp(login(), [&](const QString& line) { log << line; });
    ASSERT_TRUE(ftp.open()) << ftp.lastError().toStdString();
    ASSERT_TRUE(ftp.makeFolder("obrazky"));
    ASSERT_TRUE(ftp.enter("obrazky"));
    // The path is relative to the root of the login and ends with a slash.
    EXPECT_EQ(ftp.folder(), "obrazky/");
    writeBytes("zidle.jpg", "JPEGDATA");
    ASSERT_TRUE(ftp.upload("zidle.jpg", "zidle.jpg")) << ftp.lastError().toStdString();
    EXPECT_EQ(readBytes("remote/obrazky/zidle.jpg"), "JPEGDATA");
    EXPECT_EQ(ftp.size("zidle.jpg"), 8);
    // A missing file gives no value, which keeps it apart from a file of size 0.
    EXPECT_EQ(ftp.size("stul.jpg"), std::nullopt);

    // Needed because enter works from the current folder: without it "ceniky" would be looked for
    // inside "obrazky".
    ftp.up();
    ASSERT_TRUE(ftp.enter("ceniky"));
    const auto listing = ftp.list();
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->size(), 1);
    // A listing line holds more than the name, so only its end is compared; the space before it
    // makes sure the whole name matches.
    EXPECT_TRUE(listing->front().endsWith(" cenik.csv")) << listing->front().toStdString();
    ASSERT_TRUE(ftp.download("cenik.csv", "cenik.csv"));
    EXPECT_EQ(readBytes("cenik.csv"), "A1;100\n");
    ASSERT_TRUE(ftp.remove("cenik.csv"));
    EXPECT_FALSE(fileExists("remote/ceniky/cenik.csv"));
    EXPECT_FALSE(ftp.enter("neni"));
    // A failed enter leaves the session where it was.
    EXPECT_EQ(ftp.folder(), "ceniky/");

    // The command is logged, but without its argument. The second check joins the whole log, so
    // the password may not turn up in another line either.
    EXPECT_THAT(log, Contains("> PASS"));
    EXPECT_THAT(log.join('\n').toStdString(), Not(HasSubstr("tajne")));
    EXPECT_THAT(server->commands(), Contains("MKD obrazky"));
}

// The first download fails on the server's side, the second on the local one, where the folder
// "neni" does not exist. The old file must survive the first, so it may not be emptied before the
// transfer succeeds.
TEST_F(FtpTest, AFailedDownloadKeepsTheLocalCopy) {
    writeBytes("cenik.csv", "stara verze\n");
    FtpSession ftp(login());
    ASSERT_TRUE(ftp.open());
    ASSERT_TRUE(ftp.enter("ceniky"));
    EXPECT_FALSE(ftp.download("chybi.csv", "cenik.csv"));
    EXPECT_EQ(readBytes("cenik.csv"), "stara verze\n");
    EXPECT_FALSE(ftp.download("cenik.csv", "neni/cenik.csv"));
    EXPECT_FALSE(ftp.lastError().isEmpty());
}

TEST_F(FtpTest, AWrongPasswordOrACommandWithALineEndIsRefused) {
    FtpSession wrong(login("spatne"));
    EXPECT_FALSE(wrong.open());
    FtpSession ftp(login());
    ASSERT_TRUE(ftp.open());
    // FTP commands end at CRLF, so sent as it stands this name would become two commands, the
    // second removing a folder.
    EXPECT_FALSE(ftp.remove("x\r\nRMD ceniky"));
    EXPECT_TRUE(folderExists("remote/ceniky"));
}

TEST_F(FtpTest, TheLoginGoesEncryptedWhereOfferedAndNeverInClearWhereRequired) {
    makeFolder("tls/remote/ceniky"); // a folder of its own, for a log of its own
    // The last argument turns TLS on; the server of the fixture is built without it.
    const FtpServer secure("tls/remote", "eshop", "tajne", true);
    struct Case {
        const char* name;
        const FtpServer* server;
        FtpTls tls;
        QString caFile;
        bool opens;
        const char* error; ///< a piece of the reason when it does not
    };
    // WhereOffered accepts a server that has no TLS, but not one whose certificate fails the
    // check: the last case has no CA file and must fail instead of falling back to clear text.
    const Case cases[] = {
        {"offered", &secure, FtpTls::WhereOffered, secure.caFile(), true, ""},
        {"offered and required", &secure, FtpTls::Required, secure.caFile(), true, ""},
        {"not offered", server.get(), FtpTls::WhereOffered, {}, true, ""},
        {"not offered but required",
         server.get(),
         FtpTls::Required,
         {},
         false,
         "Server FTP 127.0.0.1 nenabízí šifrované spojení"},
        {"offered by a server not trusted",
         &secure,
         FtpTls::WhereOffered,
         {},
         false,
         "Šifrované spojení se serverem FTP 127.0.0.1 se nepodařilo ověřit"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The secure server is used by three cases and its list of commands keeps growing, so each
        // case looks only at what came after this mark.
        const qsizetype before = each.server->commands().size();
        FtpLogin login{.host = "127.0.0.1",
                       .port = each.server->port(),
                       .user = "eshop",
                       .password = "tajne",
                       .tls = each.tls,
                       .caFile = each.caFile};
        FtpSession ftp(login);
        ASSERT_EQ(ftp.open(), each.opens) << ftp.lastError().toStdString();
        const QStringList commands = each.server->commands().mid(before);
        // AUTH TLS is asked for first in every case, also where the server refuses it. value(0)
        // gives an empty string when nothing was sent, so the check fails without reading past the
        // end.
        EXPECT_EQ(commands.value(0).toStdString(), "AUTH TLS")
            << "before anything else: " << commands.join(", ").toStdString();
        if (!each.opens) {
            EXPECT_THAT(ftp.lastError().toStdString(), HasSubstr(each.error));
            // The user name must not have been sent either, so the session has to give up before
            // the login begins.
            EXPECT_THAT(commands, Not(Contains("USER eshop")));
            continue;
        }
        EXPECT_THAT(commands, Contains("USER eshop"));
        ASSERT_TRUE(ftp.enter("ceniky"));
        writeBytes("cenik.csv", "A1;100\n");
        ASSERT_TRUE(ftp.upload("cenik.csv", "novy.csv")) << ftp.lastError().toStdString();
        const auto listing = ftp.list();
        ASSERT_TRUE(listing && !listing->isEmpty());
        // On the plain server cenik.csv is already there and novy.csv comes second; on the secure
        // one it is the only file. The last line fits both.
        EXPECT_TRUE(listing->back().endsWith(" novy.csv"));
        // The files go encrypted too, over the channel that the login opened.
        EXPECT_EQ(each.server->commands().mid(before).contains("PROT P"), each.server == &secure);
    }
    EXPECT_EQ(readBytes("tls/remote/ceniky/novy.csv"), "A1;100\n");
}

} // namespace
} // namespace tavelorn::net
