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
    openssl.start("openssl",
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
                   "-addext", "subjectAltName=" + names, "-keyout", key, "-out", certificate});
    if (!openssl.waitForFinished(30'000) || openssl.exitCode() != 0)
        throw Error("openssl made no certificate: " + QString::fromUtf8(openssl.readAllStandardError()));
}

WebServer::WebServer(const QString& folder, bool tls) : folder_(resolvePath(folder)) {
    QStringList arguments{script("web_server.py"), folder_};
    if (tls) {
        caFile_ = folder_ + "/server-cert.pem";
        makeCertificate(caFile_, folder_ + "/server-key.pem");
        arguments << "--tls" << caFile_ << folder_ + "/server-key.pem";
    }
    process_ = std::make_unique<ChildProcess>(python, arguments);
    port_ = portFrom(*process_);
}

QString WebServer::url(const QString& path) const {
    return QString("%1://127.0.0.1:%2/%3").arg(caFile_.isEmpty() ? "http" : "https").arg(port_).arg(path);
}

QString WebServer::requests() const {
    const QString log = folder_ + "/requests.log";
    return fileExists(log) ? QString::fromUtf8(readBytes(log)) : QString();
}

FtpServer::FtpServer(const QString& root, const QString& user, const QString& password, bool tls) {
    const QString absolute = resolvePath(root);
    const QString beside = QFileInfo(absolute).absolutePath();
    log_ = beside + "/commands.log";
    QStringList arguments{script("ftp_server.py"), absolute, user, password};
    if (tls) {
        caFile_ = beside + "/ftp-cert.pem";
        makeCertificate(caFile_, beside + "/ftp-key.pem");
        arguments << "--tls" << caFile_ << beside + "/ftp-key.pem";
    }
    process_ = std::make_unique<ChildProcess>(python, arguments);
    port_ = portFrom(*process_);
}

QStringList FtpServer::commands() const {
    return fileExists(log_) ? QString::fromUtf8(readBytes(log_)).split(u'\n', Qt::SkipEmptyParts)
                            : QStringList();
}

MysqlServer::MysqlServer(const QString& folder, Tls tls, const QString& greeting) {
    const QString absolute = resolvePath(folder);
    makeFolder(absolute);
    log_ = absolute + "/mysql.log";
    QStringList arguments{script("mysql_server.py"), log_};
    if (!greeting.isEmpty())
        arguments << "--greet" << greeting;
    if (tls != Tls::None) {
        caFile_ = absolute + "/mysql-cert.pem";
        makeCertificate(caFile_, absolute + "/mysql-key.pem",
                        tls == Tls::Offered ? "localhost" : "shop.example.com");
        arguments << "--tls" << caFile_ << absolute + "/mysql-key.pem";
    }
    process_ = std::make_unique<ChildProcess>(python, arguments);
    port_ = portFrom(*process_);
}

QStringList MysqlServer::notes() const {
    return fileExists(log_) ? QString::fromUtf8(readBytes(log_)).split(u'\n', Qt::SkipEmptyParts)
                            : QStringList();
}

} // namespace tavelorn
