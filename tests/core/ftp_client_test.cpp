/*
 * Runs the FTP program against a small server on the local machine and reads the outcome from the
 * server's folder, the local folder, the commands the server received and ftp.txt. The fixture
 * gives a test its own temporary folder and server; run() fills in the login, and the test chooses
 * the local path, the action and the case of names. The FtpListing tests need no server: they
 * check how lines of a listing become entries and which names are refused.
 */
#include "core/web/ftp_client.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/net/ftp_listing.h"
#include "support/loopback_servers.h"
#include "support/temporary_folder.h"

#include <QFile>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

struct FtpClientTest : testing::Test {
    FtpClientTest() {
        makeFolder("remote");
        server = std::make_unique<FtpServer>("remote", "eshop", "tajne");
    }
    // The empty arguments after the local path are the remote folder and the time-out, so the work
    // starts in the folder of the login.
    bool run(const QString& local, const QString& action, const QString& nameCase = {},
             const QString& password = "tajne") {
        return FTPCLNT("127.0.0.1", "eshop", password, QString::number(server->port()), local, {}, {},
                       Value(action), {}, nameCase);
    }
    std::string log() const { return readText("ftp.txt").toStdString(); }

    // Declared before the server, so it exists when the constructor makes "remote" and outlives
    // the server, which is destroyed first.
    TemporaryFolder folder;
    std::unique_ptr<FtpServer> server;
};

// An empty action asks for the mirror. Names reach the server in small letters, an empty file is
// passed over, and a folder whose name begins with a dot is skipped with its contents.
TEST_F(FtpClientTest, TheMirrorMakesTheFoldersAndUploadsEveryFileThatHoldsSomething) {
    makeFolder("web/Katalog/Stoly");
    makeFolder("web/.skryta");
    writeBytes("web/Index.HTML", "<html/>");
    writeBytes("web/Katalog/Stoly/Stul_1.JPG", "JPEG");
    writeBytes("web/Katalog/prazdny.txt", "");
    writeBytes("web/.skryta/tajne.txt", "x");

    ASSERT_TRUE(run("web", ""));
    EXPECT_EQ(readBytes("remote/index.html"), "<html/>");
    EXPECT_EQ(readBytes("remote/katalog/stoly/stul_1.jpg"), "JPEG");
    EXPECT_FALSE(fileExists("remote/katalog/prazdny.txt"));
    EXPECT_FALSE(folderExists("remote/.skryta"));
    EXPECT_THAT(server->commands(), Contains("MKD katalog/"));
    EXPECT_THAT(server->commands(), Contains("MKD stoly/"));
    // The file in the hidden folder has the password's word in its name, so this also shows that
    // the log does not mention that file.
    EXPECT_THAT(log(), Not(HasSubstr("tajne")));

    // The server's list of commands goes on growing over both runs, so an unchanged count means
    // that the second run sent no MKD for this folder.
    const qsizetype made = server->commands().count("MKD katalog/");
    ASSERT_TRUE(run("web", ""));
    EXPECT_EQ(server->commands().count("MKD katalog/"), made) << "a folder that is there is not made again";
}

TEST_F(FtpClientTest, TheNameCaseOfAnUploadedFile) {
    writeBytes("foto_1.jpg", "JPEG");
    // An empty case gives small letters, UL capitals with the extension small, and U capitals
    // throughout.
    for (const auto& [nameCase, stored] :
         {std::pair{"", "foto_1.jpg"}, {"UL", "FOTO_1.jpg"}, {"U", "FOTO_1.JPG"}}) {
        ASSERT_TRUE(run("foto_1.jpg", "UPFI", nameCase));
        EXPECT_TRUE(fileExists("remote/" + QString(stored))) << nameCase;
        removeFile("remote/" + QString(stored));
    }
}

TEST_F(FtpClientTest, ADownloadedTreeKeepsToItsFolderAndRefusesNamesThatLeaveIt) {
    makeFolder("remote/ceniky");
    makeFolder("remote/archiv");
    writeBytes("remote/cenik.csv", "A1;100\n");
    writeBytes("remote/ceniky/jaro.csv", "A2;90\n");
    writeBytes("remote/archiv/stary.csv", "A3;80\n");
    // Names that a Unix server may hold and list; the program's own file functions would read the
    // backslashes as separators.
    for (const char* hostile : {"remote/..\\..\\tavelorn.ini", "remote/ceniky/C:x"}) {
        QFile file(folder.path() + "/" + QString(hostile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    }
    // Of the two remote folders just this one has a local counterpart, so jaro.csv arrives and
    // stary.csv from archiv does not.
    makeFolder("stazene/ceniky");

    // The run counts as successful although two names are refused and one file cannot be stored.
    ASSERT_TRUE(run("stazene\\", "DOWN"));
    EXPECT_EQ(readBytes("stazene/cenik.csv"), "A1;100\n");
    EXPECT_EQ(readBytes("stazene/ceniky/jaro.csv"), "A2;90\n");
    EXPECT_FALSE(folderExists("stazene/archiv")) << "local folders are not made";
    EXPECT_FALSE(listFiles("stazene").join(u',').contains("tavelorn"));
    EXPECT_FALSE(fileExists("tavelorn.ini"));
    // A refused name is dropped before the server is asked for it, not merely when the local file
    // would be written.
    EXPECT_FALSE(server->commands().join(u'\n').contains("tavelorn.ini"));
    EXPECT_THAT(log(), HasSubstr("Odmítnuto jméno ze seznamu serveru: ..\\..\\tavelorn.ini"));
    EXPECT_THAT(log(), HasSubstr("Odmítnuto jméno ze seznamu serveru: C:x"));
    EXPECT_THAT(log(), HasSubstr("stary.csv nelze stáhnout"))
        << "its folder is missing here; the walk goes on";
}

TEST_F(FtpClientTest, AWrongPasswordEndsTheWorkBeforeAnyTransfer) {
    writeBytes("foto_1.jpg", "JPEG");
    EXPECT_FALSE(run("foto_1.jpg", "UPFI", {}, "omyl"));
    EXPECT_FALSE(fileExists("remote/foto_1.jpg"));
    EXPECT_THAT(log(), HasSubstr("Nelze se přihlásit"));
    EXPECT_THAT(log(), Not(HasSubstr("omyl")));
}

// An untrusted certificate ends the run before the user name is sent; there is no falling back to
// a plain login. Once the ini file names the server's authority, the same upload goes through.
TEST_F(FtpClientTest, AServerThatOffersTlsIsLoggedInToEncryptedWhenItsAuthorityIsTrusted) {
    makeFolder("tls/remote");
    const FtpServer secure("tls/remote", "eshop", "tajne", true);
    writeBytes("foto_1.jpg", "JPEG");
    const auto upload = [&] {
        return FTPCLNT("127.0.0.1", "eshop", "tajne", QString::number(secure.port()), "foto_1.jpg", {}, {},
                       Value("UPFI"), {}, {});
    };
    EXPECT_FALSE(upload()) << "its certificate comes from no authority of the system's";
    EXPECT_THAT(secure.commands(), Not(Contains("USER eshop")));

    // Written between the two uploads: the second run picks the setting up by itself.
    writeText("tavelorn.ini", "<CACERTS>" + secure.caFile() + "</CACERTS>\n");
    ASSERT_TRUE(upload()) << log();
    EXPECT_EQ(readBytes("tls/remote/foto_1.jpg"), "JPEG");
    const QStringList commands = secure.commands();
    EXPECT_LT(commands.indexOf("AUTH TLS"), commands.indexOf("USER eshop"));
    // PROT P asks for the data connection to be encrypted too; AUTH TLS alone covers the control
    // connection.
    EXPECT_TRUE(commands.contains("PROT P"));
}

// A folder is marked by a slash added to its name. The stamp stays the text of the listing, with
// its inner spaces, and the line "total 8" gives no entry. A name may hold spaces, so it runs to
// the end of the line.
TEST(FtpListing, BothStylesOfListing) {
    using namespace net;
    const std::vector<RemoteEntry> windows = readListing({"01-15-09  10:22AM       <DIR>          Obrazky",
                                                          "01-15-09  10:23AM                 1234 cenik.csv"},
                                                         ListingStyle::Windows);
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0].name, "Obrazky/");
    EXPECT_EQ(windows[1].name, "cenik.csv");
    EXPECT_EQ(windows[1].size, 1234);
    EXPECT_EQ(windows[1].stamp, "01-15-09  10:23AM");

    const std::vector<RemoteEntry> unix =
        readListing({"total 8", "drwxr-xr-x   2 eshop  www     4096 Mar 20 10:00 pre",
                     "-rw-r--r--   1 eshop  www    51234 Mar  5  2008 stary stul.jpg"},
                    ListingStyle::Unix);
    ASSERT_EQ(unix.size(), 2);
    EXPECT_EQ(unix[0].name, "pre/");
    EXPECT_EQ(unix[1].name, "stary stul.jpg");
    EXPECT_EQ(unix[1].size, 51234);
    EXPECT_EQ(unix[1].stamp, "Mar  5  2008");
    EXPECT_EQ(listingStyleOf("Windows_NT"), ListingStyle::Windows);
    EXPECT_EQ(listingStyleOf("UNIX Type: L8"), ListingStyle::Unix);
}

// A slash is accepted at the end alone, where readListing puts it for a folder. Two dots are
// refused even inside a name, as in x..y, and so are control characters; a carriage return could
// otherwise break the command line that carries the name.
TEST(FtpListing, NamesThatCouldLeaveTheirFolder) {
    for (const char* name : {"..", "../x", "a/b", "..\\x", "C:x", "a\tb", "a\rb", "x..y", ""})
        EXPECT_FALSE(net::isPlainName(name)) << name;
    for (const char* name : {"cenik.csv", "pre/", ".htaccess", "stary stul.jpg"})
        EXPECT_TRUE(net::isPlainName(name)) << name;
}

} // namespace
} // namespace tavelorn
