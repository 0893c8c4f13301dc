#pragma once

#include "platform/net/ftp.h"
#include "platform/net/ftp_listing.h"
#include "platform/values/value.h"

#include <optional>
#include <vector>

namespace tavelorn {

/// How an uploaded file's name is written on the server.
enum class NameCase {
    Lower,     ///< "foto_1.jpg"
    UpperName, ///< "FOTO_1.jpg": the name in capitals, the extension not
    Upper,     ///< "FOTO_1.JPG"
};
/// From the argument that names it: empty, "UL", or anything else.
NameCase nameCaseOf(const QString& argument);
/// The server's name of a local file (a path with "\" or "/", or a bare name).
QString remoteName(const QString& localPath, NameCase nameCase);

/// An FTP session that writes all it does into the log ftp.txt of the current folder, and walks folder trees:
/// a failed step is logged and the walk goes on with the next entry. Folders of the tree are entered and
/// left one at a time, so a folder that cannot be entered is passed over whole.
class FTPForm {
public:
    explicit FTPForm(net::FtpLogin login);
    ~FTPForm();

    /// Logs in, then enters the remote folder when one is given.
    bool open(const QString& remoteFolder = {});
    /// Why the last operation of the session failed.
    QString lastError() const { return session_.lastError(); }
    void log(const QString& line);

    /// The current remote folder's entries whose names may be used here; others are logged and left out.
    std::optional<std::vector<net::RemoteEntry>> List_Adresar();
    bool enter(const QString& name);
    void up();
    /// Uploads a non-empty file under its server name.
    bool Nahraj_soubor(const QString& localPath, NameCase nameCase);
    bool uploadAs(const QString& localPath, const QString& remoteName);
    /// Into the local folder, which must exist; a broken transfer leaves the file that was there.
    bool Stahni_soubor(const QString& name, const QString& localFolder);
    /// 0 when the server has no such file.
    qint64 remoteSize(const QString& name);
    bool remove(const QString& name);

    /// Makes on the server the folders of the local tree that it lacks, in lower case.
    void Synchr_Dir(const QString& localFolder);
    /// Uploads every non-empty file of the local tree into the folder of the same name.
    void Copy_soub(const QString& localFolder, NameCase nameCase);
    /// Downloads the remote tree below the current folder into the local one, whose subfolders must exist.
    void Down_soub(const QString& localFolder, const QString& remotePath = {});

private:
    net::FtpSession session_;
    net::ListingStyle style_ = net::ListingStyle::Unix;
};

/// `FTPCLNT`: logs in and mirrors the local folder to the server (action empty), downloads the remote tree
/// into it ("DOWN"), or uploads ("UPFI") or downloads ("DOFI") the one file of the local path. The login goes
/// over TLS wherever the server offers it, its certificate checked against CACERTS. False when the login
/// failed.
bool FTPCLNT(const QString& host, const QString& user, const QString& password, const Value& port,
             const QString& localPath, const QString& remoteFolder, const Value& timeout, const Value& action,
             const Value& stopTime, const QString& nameCase);

} // namespace tavelorn
