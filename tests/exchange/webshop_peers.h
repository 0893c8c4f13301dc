#pragma once

// The two servers that the web shop talks through: an IMAP server that holds its mail, and the shop's own
// MariaDB database. Each runs in a private folder and goes with its object.

#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace tavelorn {

/// A real IMAP server (dovecot) on a free loopback port, as a user without rights, with one mailbox of the
/// login "obchod" and the password "tajne".
class ImapPeer {
public:
    ImapPeer();
    ~ImapPeer();

    /// Empty when it runs, else why not.
    const QString& missing() const { return missing_; }
    int port() const { return port_; }
    /// Puts a message into the mailbox as delivered mail.
    void deliver(const QString& name, const QByteArray& text) const;
    /// The messages in the mailbox, new and read.
    int messageCount() const;

private:
    QString mailbox() const;

    QTemporaryDir folder_;
    QProcess server_;
    QString missing_;
    int port_ = 0;
};

/// A private MariaDB server (tools/test-mariadb) with the shop's database "marvesta", its tables doklady,
/// polozky and dpopisy, and the login "obchod" with the password "tajne"; with `tls`, it offers TLS under a
/// certificate for localhost made for it.
class ShopDatabasePeer {
public:
    explicit ShopDatabasePeer(bool tls = false);
    ~ShopDatabasePeer();

    const QString& missing() const { return missing_; }
    QString socket() const { return socket_; }
    /// The authority file that its certificate passes; empty without TLS.
    QString caFile() const { return caFile_; }
    /// Runs a statement as the administrator; fails the test when it fails.
    void run(const QString& statement) const;
    /// The value of the first column of the first row.
    QString value(const QString& query) const;

private:
    QTemporaryDir folder_;
    QString socket_;
    QString caFile_;
    QString missing_;
};

} // namespace tavelorn
