/*
 * Runs the Python servers of the tests as child processes and reads back what they log. Each
 * constructor prepares paths and arguments and hands them to ScriptedServer::start, which makes
 * the certificate if one is wanted, starts the script and waits for its port. The logs are files
 * read afresh on each call, so a later call can return more.
 */
#include "support/loopback_servers.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/error.h"
#include "support/source_folder.h"

#include <QDir>
#include <QFileInfo>

namespace tavelorn {
namespace {

const QString python = "/usr/bin/python3";

QString script(const QString& name) {
    return QDir(sourceFolder()).absoluteFilePath("tests/support/servers/" + name);
}

// The first line of output must be the bare port number. The flag is needed because toInt gives 0
// for text, and the error then carries that line.
int portFrom(ChildProcess& process) {
    const QString line = process.readLine();
    bool number = false;
    const int port = line.toInt(&number);
    if (!number)
        throw Error("A test server did not start: " + line);
    return port;
}

} // namespace

void makeCertificate(const QString& certificate, const QString& key, const QString& name) {
    const QString names = name == "localhost" ? QString("DNS:localhost,IP:127.0.0.1") : "DNS:" + name;
    QProcess openssl;
    // The certificate signs itself, so the same file can serve as the client's authority file.
    // With -nodes the key has no passphrase, and the server can load it unattended.
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
                   "-addext", "subjectAltName=" + names, "-keyout", key, "-out", certificate});
    if (!openssl.waitForFinished(30'000) || openssl.exitCode() != 0)
        throw Error("openssl made no certificate: " + QString::fromUtf8(openssl.readAllStandardError()));
}

void ScriptedServer::start(const QString& name, QStringList arguments, const std::optional<Tls>& tls) {
    // The files must exist before the script is started with their paths. Only here is caFile_
    // set, and WebServer::url tells https from http by it.
    if (tls) {
        makeCertificate(tls->certificate, tls->key, tls->name);
        caFile_ = tls->certificate;
        arguments << "--tls" << tls->certificate << tls->key;
    }
    process_ = std::make_unique<ChildProcess>(python, QStringList{script(name)} + arguments);
    port_ = portFrom(*process_);
}

// A server that has not written yet gives an empty list. Skipping empty parts also drops the one
// after the last line break.
QStringList ScriptedServer::linesOf(const QString& file) {
    return fileExists(file) ? QString::fromUtf8(readBytes(file)).split(u'\n', Qt::SkipEmptyParts)
                            : QStringList();
}

WebServer::WebServer(const QString& folder, bool tls) : folder_(resolvePath(folder)) {
    start("web_server.py", {folder_},
          tls ? std::optional<Tls>({folder_ + "/server-cert.pem", folder_ + "/server-key.pem"})
              : std::nullopt);
}

QString WebServer::url(const QString& path) const {
    // The path goes in last, as a "%2F" in it would otherwise be taken for a place marker by a
    // later arg.
    return QString("%1://127.0.0.1:%2/%3").arg(caFile().isEmpty() ? "http" : "https").arg(port()).arg(path);
}

QString WebServer::requests() const {
    const QString log = folder_ + "/requests.log";
    return fileExists(log) ? QString::fromUtf8(readBytes(log)) : QString();
}

FtpServer::FtpServer(const QString& root, const QString& user, const QString& password, bool tls,
                     bool withoutPassword, const QString& passiveAddress) {
    const QString absolute = resolvePath(root);
    // The log and the certificate lie next to the root, not in it, so they do not appear among the
    // served files. For a root "/tmp/a/root" that is "/tmp/a". The script is not told the log's
    // path, so the name here must be the one it writes to.
    const QString beside = QFileInfo(absolute).absolutePath();
    log_ = beside + "/commands.log";
    QStringList arguments{absolute, user, password};
    if (withoutPassword)
        arguments << "--open";
    if (!passiveAddress.isEmpty())
        arguments << "--passive-address" << passiveAddress;
    start("ftp_server.py", arguments,
          tls ? std::optional<Tls>({beside + "/ftp-cert.pem", beside + "/ftp-key.pem"}) : std::nullopt);
}

QStringList FtpServer::commands() const {
    return linesOf(log_);
}

MysqlServer::MysqlServer(const QString& folder, Tls tls, const QString& greeting) {
    const QString absolute = resolvePath(folder);
    // The folder has to be there before openssl writes the certificate into it.
    makeFolder(absolute);
    log_ = absolute + "/mysql.log";
    QStringList arguments{log_};
    if (!greeting.isEmpty())
        arguments << "--greet" << greeting;
    // The name is qualified because the enum Tls of this class hides the struct of the base class.
    std::optional<ScriptedServer::Tls> certificate;
    if (tls != Tls::None)
        certificate = ScriptedServer::Tls{absolute + "/mysql-cert.pem", absolute + "/mysql-key.pem",
                                          tls == Tls::Offered ? "localhost" : "shop.example.com"};
    start("mysql_server.py", arguments, certificate);
}

QStringList MysqlServer::notes() const {
    return linesOf(log_);
}

} // namespace tavelorn
