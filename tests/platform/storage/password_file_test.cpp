/*
 * Checks that keepPassword() writes a password file that libpq reads back as intended and leaves
 * the other lines byte for byte as they were. For each case the test lays down a file, stores the
 * password, and compares three things: the exact bytes, the password that libpq finds for the same
 * entry, and the file's mode. Asking libpq itself guards against a file that merely looks right. A
 * second test puts a symbolic link in the file's place and expects a refusal.
 */
#include "platform/storage/postgres/password_file.h"

#include "platform/files/own_files.h"
#include "platform/values/error.h"
#include "support/temporary_folder.h"

#include <libpq-fe.h>

#include <QFile>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace tavelorn {
namespace {

using postgres::PasswordEntry;

/// The password that libpq itself takes from the file for the entry, without reaching any server: it reads
/// the file as the connection starts, before it has connected.
QString libpqsPassword(const PasswordEntry& entry) {
    // These arrays own the bytes that the pointers below refer to, so they have to outlive the
    // call. The numeric hostaddr spares a name lookup, while libpq still searches the file by
    // host. Both lists end in a null pointer, which is how libpq finds their end.
    const QByteArray host = entry.host.toUtf8(), port = entry.port.toUtf8(),
                     database = entry.database.toUtf8(), user = entry.user.toUtf8(),
                     file = QFile::encodeName(entry.file);
    const char* keywords[] = {"host", "hostaddr", "port", "dbname", "user", "passfile", nullptr};
    const char* values[] = {host, "127.0.0.1", port, database, user, file, nullptr};
    pg_conn* connection = PQconnectStartParams(keywords, values, 0);
    // The text is copied before PQfinish(), which frees the connection and the password with it.
    const QString password = QString::fromUtf8(PQpass(connection));
    PQfinish(connection);
    return password;
}

int modeOf(const QString& path) {
    struct stat found {};
    // lstat() describes a link itself and not its target. The mask drops the file type and keeps
    // the permission bits.
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &found), 0) << path.toStdString();
    return found.st_mode & 07777;
}

TEST(PasswordFile, TheLineThatLibpqUsesGetsThePasswordAndEveryOtherStaysAsItWas) {
    const TemporaryFolder folder;
    const PasswordEntry firm{.file = folder.path() + "/pgpass",
                             .host = "db.firma.cz",
                             .port = "5432",
                             .database = "tavelorn",
                             .user = "tavelorn_eva"};
    PasswordEntry socket = firm;
    socket.host = "/run/pg:1";
    // The colon separates fields and the backslash escapes, so both have to be escaped in the
    // file; the password holds one of each.
    const QString password = "NOVE:HES\\LO";
    const QByteArray written = "NOVE\\:HES\\\\LO";
    const QByteArray line = "db.firma.cz:5432:tavelorn:tavelorn_eva:" + written + "\n";
    // libpq takes the first line that matches, which decides where the password goes. A line of
    // the entry's own is changed in place. If a line with stars would match first, the new line
    // goes in front of it, and both old lines stay. If none matches, the line goes to the end,
    // after a line break where the last line lacks one. An escaped star is a plain character and
    // matches no port.
    const struct {
        const char* what;
        const PasswordEntry& entry;
        QByteArray before;
        QByteArray after;
    } cases[]{
        {"its own line among others, whose line ends stay", firm,
         "# firma\r\nserver.jinde.cz:5432:tavelorn:tavelorn_eva:JINE\r\n"
         "db.firma.cz:5432:tavelorn:tavelorn_eva:STARE\r\ndb.firma.cz:5432:tavelorn:tavelorn_petr:PETR\n",
         "# firma\r\nserver.jinde.cz:5432:tavelorn:tavelorn_eva:JINE\r\n"
         "db.firma.cz:5432:tavelorn:tavelorn_eva:" +
             written + "\r\ndb.firma.cz:5432:tavelorn:tavelorn_petr:PETR\n"},
        {"escaped fields, and what follows the password", firm,
         "db.firma.cz:5432:tavelorn:tavelorn\\_eva:ST\\:A\\\\RE:pozn\xc3\xa1mka",
         "db.firma.cz:5432:tavelorn:tavelorn\\_eva:" + written + ":pozn\xc3\xa1mka"},
        {"only the first line that serves it", firm,
         "db.firma.cz:5432:tavelorn:tavelorn_eva:PRVNI\ndb.firma.cz:5432:tavelorn:tavelorn_eva:DRUHE\n",
         line + "db.firma.cz:5432:tavelorn:tavelorn_eva:DRUHE\n"},
        {"a line of any host and port keeps serving the others", firm,
         "*:*:tavelorn:tavelorn_eva:SPOLECNE\ndb.firma.cz:5432:tavelorn:tavelorn_eva:STARE\n",
         line + "*:*:tavelorn:tavelorn_eva:SPOLECNE\ndb.firma.cz:5432:tavelorn:tavelorn_eva:STARE\n"},
        {"an escaped star, a comment and a longer or shorter name serve nobody else", firm,
         "db.firma.cz:\\*:tavelorn:tavelorn_eva:A\n#db.firma.cz:5432:tavelorn:tavelorn_eva:B\n"
         "db.firma.cz:5432:tavelorn:tavelorn_eva2:C\ndb.firma.cz:5432:tavelorn:tavelorn_ev:D\n"
         "*db.firma.cz:5432:tavelorn:tavelorn_eva:E\ndb.firma.cz:5432:tavelorn:tavelorn_eva",
         "db.firma.cz:\\*:tavelorn:tavelorn_eva:A\n#db.firma.cz:5432:tavelorn:tavelorn_eva:B\n"
         "db.firma.cz:5432:tavelorn:tavelorn_eva2:C\ndb.firma.cz:5432:tavelorn:tavelorn_ev:D\n"
         "*db.firma.cz:5432:tavelorn:tavelorn_eva:E\ndb.firma.cz:5432:tavelorn:tavelorn_eva\n" +
             line},
        {"an empty file", firm, "", line},
        {"a socket's folder with a colon in it", socket,
         "/run/pg\\:1:5432:tavelorn:tavelorn_eva:STARE\n/run/pg:5432:tavelorn:tavelorn_eva:JINE\n",
         "/run/pg\\:1:5432:tavelorn:tavelorn_eva:" + written + "\n/run/pg:5432:tavelorn:tavelorn_eva:JINE\n"},
        {"a socket's folder that the file lacks", socket, "",
         "/run/pg\\:1:5432:tavelorn:tavelorn_eva:" + written + "\n"},
    };
    for (const auto& [what, entry, before, after] : cases) {
        // The cases share one file, so its content is set anew before each of them.
        replaceOwnFile(entry.file, before);
        postgres::keepPassword(entry, password);
        EXPECT_EQ(readOwnFile(entry.file).value_or("-").toStdString(), after.toStdString()) << what;
        EXPECT_EQ(libpqsPassword(entry), password) << what;
        EXPECT_EQ(modeOf(entry.file), 0600) << what;
    }

    // A missing file is made, readable by its owner alone.
    QFile::remove(firm.file);
    // With no file to start from, the result has to be the one line with the password.
    postgres::keepPassword(firm, password);
    EXPECT_EQ(readOwnFile(firm.file).value_or("-").toStdString(), line.toStdString());
    EXPECT_EQ(modeOf(firm.file), 0600);
}

TEST(PasswordFile, ALinkInItsPlaceIsNeitherFollowedNorReplaced) {
    const TemporaryFolder folder;
    const QString target = folder.path() + "/elsewhere";
    replaceOwnFile(target, "db.firma.cz:5432:tavelorn:tavelorn_eva:STARE\n");
    const PasswordEntry entry{.file = folder.path() + "/pgpass",
                              .host = "db.firma.cz",
                              .port = "5432",
                              .database = "tavelorn",
                              .user = "tavelorn_eva"};
    // Stops the test if the link cannot be made, as the checks below would then say nothing about
    // links.
    ASSERT_TRUE(QFile::link(target, entry.file));
    EXPECT_THROW(postgres::keepPassword(entry, "NOVE"), Error);
    // After the refusal the link must still be a link, and its target must still hold the old
    // password.
    EXPECT_TRUE(QFileInfo(entry.file).isSymLink());
    EXPECT_EQ(readOwnFile(target), "db.firma.cz:5432:tavelorn:tavelorn_eva:STARE\n");
}

} // namespace
} // namespace tavelorn
