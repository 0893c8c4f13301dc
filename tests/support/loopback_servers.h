#pragma once

#include "support/child_process.h"

#include <memory>
#include <optional>

namespace tavelorn {

/// Makes a certificate for 127.0.0.1 and localhost, or for another name, that is its own authority.
void makeCertificate(const QString& certificate, const QString& key, const QString& name = "localhost");

/// A server of the tests on 127.0.0.1 that a script of servers/ runs. It stops with this object.
class ScriptedServer {
public:
    int port() const { return port_; }
    /// The authority file that its certificate passes; empty for a plain server.
    QString caFile() const { return caFile_; }

protected:
    /// Where the certificate made for a server that speaks TLS goes, and the name it is made for.
    struct Tls {
        QString certificate, key, name = "localhost";
    };
    /// Runs the script with its arguments, and with "--tls" and a certificate made for it when it is to speak
    /// TLS, and takes the port that it says it listens on.
    void start(const QString& script, QStringList arguments, const std::optional<Tls>& tls = std::nullopt);
    /// The lines of a file that it writes, so far.
    static QStringList linesOf(const QString& file);

private:
    QString caFile_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

/// A web server of the tests on 127.0.0.1 that answers the files of its folder (servers/web_server.py says
/// how), plainly or over TLS with a certificate made for it. It stops with this object.
class WebServer : public ScriptedServer {
public:
    explicit WebServer(const QString& folder, bool tls = false);
    /// "http://127.0.0.1:port/path" or https.
    QString url(const QString& path) const;
    /// The heads of the requests it has had so far.
    QString requests() const;

private:
    QString folder_;
};

/// An FTP server of the tests on 127.0.0.1 whose root is `root`, for one user, which offers AUTH TLS with a
/// certificate made for it when asked to, and logs the user in on the user name alone when asked to; its PASV
/// replies name `passiveAddress` when one is given (it listens on loopback all the same). It stops with this
/// object.
class FtpServer : public ScriptedServer {
public:
    FtpServer(const QString& root, const QString& user, const QString& password, bool tls = false,
              bool withoutPassword = false, const QString& passiveAddress = {});
    /// The commands it has had so far, one a line, without the password.
    QStringList commands() const;

private:
    QString log_;
};

/// A MySQL server of the tests on 127.0.0.1 that greets by `greeting` (mysql_native_password when empty),
/// then asks for the password as typed and refuses every login (servers/mysql_server.py says how); over TLS
/// with a certificate made for it, or for another name, when asked to. Its files go in `folder`. It stops
/// with this object.
class MysqlServer : public ScriptedServer {
public:
    enum class Tls { None, Offered, ForAnotherName };
    MysqlServer(const QString& folder, Tls tls, const QString& greeting = {});
    /// What it has noted so far, one a line: "ssl-request", "tls", "tls-failed", "login USER DATABASE", and
    /// "received HEX" with the bytes that the client sent.
    QStringList notes() const;

private:
    QString log_;
};

} // namespace tavelorn
