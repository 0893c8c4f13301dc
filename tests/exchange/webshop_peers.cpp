/*
 * Runs real servers on the test machine for the web shop tests: an IMAP server over a mail folder,
 * and a MariaDB server holding the shop's tables. Each constructor writes its files into a folder
 * of its own, starts the server and waits until it can be used; if that fails, it stores the
 * reason in missing_ and returns instead of throwing, so a test has to look there first. Mail is
 * delivered and counted directly as files in the server's folder, without IMAP. SQL goes through
 * one named administrator connection, which the constructor opens and the destructor removes.
 */
#include "webshop_peers.h"

#include "support/loopback_servers.h"
#include "support/mail_peer.h"
#include "support/source_folder.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tavelorn {
namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

// An accepted connection is not enough: only the IMAP greeting "* OK" shows that the server is
// ready for a login.
bool answers(int port) {
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", quint16(port));
    return socket.waitForConnected(200) && socket.waitForReadyRead(2000) &&
           socket.readAll().startsWith("* OK");
}

} // namespace

ImapPeer::ImapPeer() {
    const QString dovecot = "/usr/sbin/dovecot";
    if (!QFile::exists(dovecot)) {
        missing_ = "dovecot is not installed (tools/install-packages)";
        return;
    }
    // The server runs as a user without rights, who must be able to write its folder.
    const bool asRoot = geteuid() == 0;
    const auto own = [](const char* what) {
        QProcess id;
        id.start("id", {what});
        id.waitForFinished();
        return QString::fromUtf8(id.readAllStandardOutput()).trimmed();
    };
    const QString owner = asRoot ? "nobody" : own("-un"), group = asRoot ? "nogroup" : own("-gn");
    // Qt's flags take one hex digit each for owner, user, group and others, so 0x7777 corresponds
    // to the octal mode 777.
    QFile::setPermissions(folder_.path(), QFileDevice::Permissions(0x7777));
    // The folder obchod must match the login in the users file, because mail_location ends in %u,
    // which the server replaces by the user's name.
    for (const char* sub : {"run", "state", "mail/obchod/new", "mail/obchod/cur", "mail/obchod/tmp"}) {
        QDir().mkpath(folder_.filePath(sub));
    }
    port_ = MailPeer::closedPort();
    const QString root = folder_.path();
    writeFile(folder_.filePath("users"), "obchod:{PLAIN}tajne\n");
    // The two-argument arg() fills %1 and %2 in one pass, then the port takes %3 and the group %4;
    // %u is no Qt place marker and reaches the server unchanged.
    writeFile(
        folder_.filePath("dovecot.conf"),
        QString("base_dir = %1/run\nstate_dir = %1/state\nlog_path = %1/dovecot.log\n"
                "protocols = imap\nlisten = 127.0.0.1\nssl = no\ndisable_plaintext_auth = no\n"
                "auth_mechanisms = plain login\ndefault_login_user = %2\ndefault_internal_user = %2\n"
                "default_internal_group = %4\n"
                "mail_location = maildir:%1/mail/%u\n"
                "service imap-login {\n  inet_listener imap {\n    address = 127.0.0.1\n    port = %3\n  }\n"
                "  chroot =\n}\nservice anvil {\n  chroot =\n}\n"
                "passdb {\n  driver = passwd-file\n  args = %1/users\n}\n"
                "userdb {\n  driver = static\n  args = uid=%2 home=%1/mail/%u\n}\n")
            .arg(root, owner)
            .arg(port_)
            .arg(group)
            .toUtf8());
    if (asRoot) {
        // This comes after the last file is written and before the start, so that the
        // configuration and the mail folders already belong to the server's user.
        QProcess::execute("chown", {"-R", owner, root});
        server_.start("runuser", {"-u", owner, "--", dovecot, "-F", "-c", root + "/dovecot.conf"});
    } else {
        server_.start(dovecot, {"-F", "-c", root + "/dovecot.conf"});
    }
    // A refused connection fails at once, so the pauses alone give the server about ten seconds to
    // come up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (answers(port_))
            return;
        QThread::msleep(100);
    }
    QFile log(folder_.filePath("dovecot.log"));
    log.open(QIODevice::ReadOnly);
    missing_ = "dovecot did not start: " + QString::fromUtf8(server_.readAllStandardError() + log.readAll());
}

ImapPeer::~ImapPeer() {
    // Under root, server_ is runuser and not the mail server, so the signal goes to the process
    // number that the server itself wrote. Without that file nothing is signalled.
    QFile pid(folder_.filePath("run/master.pid"));
    if (pid.open(QIODevice::ReadOnly))
        ::kill(pid_t(pid.readAll().trimmed().toInt()), SIGTERM);
    server_.waitForFinished(5000);
}

QString ImapPeer::mailbox() const {
    return folder_.filePath("mail/obchod");
}

void ImapPeer::deliver(const QString& name, const QByteArray& text) const {
    const QString path = mailbox() + "/new/" + name;
    writeFile(path, text);
    // Under root the new file belongs to root, so the server's user needs these rights to read it.
    QFile::setPermissions(path, QFileDevice::Permissions(0x6666));
}

// The server moves a mail from new to cur once a client has seen it, so both folders count.
int ImapPeer::messageCount() const {
    return int(QDir(mailbox() + "/new").entryList(QDir::Files).size() +
               QDir(mailbox() + "/cur").entryList(QDir::Files).size());
}

ShopDatabasePeer::ShopDatabasePeer(bool tls) {
    if (!QSqlDatabase::isDriverAvailable("QMYSQL")) {
        missing_ = "the Qt driver QMYSQL is not installed (libqt6sql6-mysql)";
        return;
    }
    QStringList arguments{"start", folder_.path()};
    if (tls) {
        caFile_ = folder_.filePath("authority.pem");
        makeCertificate(caFile_, folder_.filePath("authority-key.pem"));
        arguments << caFile_ << folder_.filePath("authority-key.pem");
    }
    QProcess script;
    script.start(sourceFolder() + "/tools/test-mariadb", arguments);
    // A machine under the load of a whole suite may take minutes to make the server afresh.
    script.waitForFinished(240000);
    QFile address(folder_.filePath("socket"));
    // The socket file decides whether the start succeeded; without it, the script's output becomes
    // the reason.
    if (!address.open(QIODevice::ReadOnly)) {
        missing_ = QString::fromUtf8(script.readAllStandardOutput()).trimmed();
        return;
    }
    socket_ = QString::fromUtf8(address.readAll()).trimmed();
    QSqlDatabase server = QSqlDatabase::addDatabase("QMYSQL", "shopadmin");
    server.setConnectOptions("UNIX_SOCKET=" + socket_);
    server.setUserName("root");
    if (!server.open()) {
        missing_ = "the test server refuses its administrator: " + server.lastError().text();
        return;
    }
    for (const char* statement : {
             "CREATE DATABASE marvesta CHARACTER SET utf8mb4",
             "CREATE TABLE marvesta.doklady (doklad CHAR(12) PRIMARY KEY, prkod VARCHAR(10), vystdat DATE, "
             "doddat DATE, doklno VARCHAR(20), stav CHAR(1))",
             "CREATE TABLE marvesta.polozky (id INT AUTO_INCREMENT PRIMARY KEY, doklad CHAR(12), kod "
             "VARCHAR(15), "
             "mnoz DECIMAL(12,3))",
             "CREATE TABLE marvesta.dpopisy (id INT AUTO_INCREMENT PRIMARY KEY, doklad CHAR(12), popis TEXT)",
             "CREATE USER obchod@localhost IDENTIFIED BY 'tajne'",
             "GRANT SELECT, UPDATE ON marvesta.* TO obchod@localhost",
         })
        run(statement);
}

ShopDatabasePeer::~ShopDatabasePeer() {
    // The temporary handle is gone by the end of this statement, as Qt requires before a
    // connection is removed; false keeps the lookup from opening it.
    QSqlDatabase::database("shopadmin", false).close();
    QSqlDatabase::removeDatabase("shopadmin");
    if (!socket_.isEmpty())
        QProcess::execute(sourceFolder() + "/tools/test-mariadb", {"stop", folder_.path()});
}

void ShopDatabasePeer::run(const QString& statement) const {
    QSqlQuery query(QSqlDatabase::database("shopadmin"));
    EXPECT_TRUE(query.exec(statement))
        << statement.toStdString() << ": " << query.lastError().text().toStdString();
}

// Gives the first column of the first row; no row and a NULL both come back as an empty string.
QString ShopDatabasePeer::value(const QString& text) const {
    QSqlQuery query(QSqlDatabase::database("shopadmin"));
    EXPECT_TRUE(query.exec(text)) << text.toStdString() << ": " << query.lastError().text().toStdString();
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace tavelorn
