#pragma once

#include "platform/net/curl_handle.h"

#include <QByteArrayList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tavelorn::net {

/// How far the session insists on TLS (AUTH TLS). Either way a server that speaks it must show a
/// certificate from a trusted authority, and the login and every transfer then go encrypted.
enum class FtpTls {
    WhereOffered, ///< a server that refuses AUTH TLS is spoken to in clear
    Required,     ///< such a server is left before the user name is sent
};

struct FtpLogin {
    QString host;
    int port = 21;
    QString user, password;
    std::chrono::seconds timeout{10}; ///< for each reply, and for a transfer that stalls that long
    FtpTls tls = FtpTls::WhereOffered;
    /// Certificates of the authorities that the server's certificate must come from; empty: the system's.
    QString caFile;
};

/// A logged-in FTP session with a current remote folder. Each transfer opens its data connection in
/// passive mode, encrypted when the control connection is; the control connection stays open until the
/// session ends. Every operation answers whether it worked, and `lastError()` says why one did not.
class FtpSession {
public:
    /// Each command sent and each reply received, as a line without its end; the password never appears.
    using Log = std::function<void(const QString& line)>;

    explicit FtpSession(FtpLogin login, Log log = {});
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    /// Connects and logs in, in the server's starting folder.
    bool open();
    QString lastError() const { return error_; }
    /// The current remote folder from the starting one, "" or ending in "/".
    QString folder() const { return folder_; }

    /// Enters a subfolder (or a path of them) when it exists.
    bool enter(const QString& name);
    /// Back to the folder above; nothing at the starting one.
    void up();

    /// The server's answer to SYST, without its code; empty when it gave none.
    QString systemName();
    /// The lines of the current folder's listing, as the server writes them.
    std::optional<QByteArrayList> list();
    /// Replaces the local file only when the whole remote file has come, so that a broken transfer leaves
    /// what was there.
    bool download(const QString& name, const QString& localPath);
    bool upload(const QString& localPath, const QString& remoteName);
    /// The size of a file of the current folder; none when it is not there.
    std::optional<qint64> size(const QString& name);
    bool remove(const QString& name);
    bool makeFolder(const QString& name);

private:
    QByteArray address(const QString& name = {}) const;
    bool perform(const QByteArray& address);
    bool command(const QByteArray& line);
    void reset();

    FtpLogin login_;
    Log log_;
    QByteArrayList replies_; ///< of the last operation
    std::unique_ptr<struct FtpTrace> trace_;
    CurlHandle curl_;
    QString folder_;
    QString error_;
    char detail_[256] = {};
};

} // namespace tavelorn::net
