/*
 * Moves files and folder trees between a local folder and an FTP server, for formulas that call
 * FTPCLNT. FTPCLNT opens one FTPForm, picks a transfer by the action text and writes the course of
 * it to a log file. The tree walks recurse with the server's current folder as shared state: each
 * successful enter() is matched by one up(), so that the local and remote positions stay in step.
 * open() must come first, since it logs in and sets the style by which listings are read. A failed
 * transfer is logged and the walk goes on.
 */
#include "core/web/ftp_client.h"

#include "core/context/settings.h"
#include "platform/files/files.h"

#include <QDateTime>

namespace tavelorn {
namespace {

const QString logFile = "ftp.txt";

QString stamped(const QString& line) {
    return QDateTime::currentDateTime().toString("dd.MM.yyyy hh:mm:ss ") + line;
}

// Either kind of slash separates. With neither, both searches give -1 and the whole text is the
// name.
QString fileNameOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

/// Local entries that a walk takes: folders whose names begin with a dot are not.
QStringList localFolders(const QString& folder) {
    QStringList folders;
    for (const QString& name : listFolders(folder))
        if (!name.startsWith(u'.'))
            folders << name;
    return folders;
}

/// A remote folder (its name ending in "/") that the download goes into. Hidden ones are not; nor is one
/// whose name ends in a dot, which a Windows folder cannot keep: its files would land in the folder of the
/// name without the dot.
bool isWalkedRemoteFolder(const QString& name) {
    return !name.startsWith(u'.') && !name.endsWith(u"./");
}

// Text or a number counts only if it is above zero: " 2121 " gives 2121, while "", "abc" and -5
// give the fallback.
int whole(const Value& value, int fallback) {
    const int number = value.is(ValueType::Text)     ? value.as<QString>().trimmed().toInt()
                       : value.is(ValueType::Number) ? value.as<int>()
                                                     : 0;
    return number > 0 ? number : fallback;
}

} // namespace

// Blank means lower case and exactly "UL" means an upper-case name with a lower-case extension.
// Any other text, "ul" included, means all upper case.
NameCase nameCaseOf(const QString& argument) {
    const QString given = argument.trimmed();
    return given.isEmpty() ? NameCase::Lower : given == u"UL" ? NameCase::UpperName : NameCase::Upper;
}

// "C:\out\Data.Xml" becomes "data.xml", "DATA.xml" or "DATA.XML" for Lower, UpperName and Upper.
// UpperName splits at the last dot, so "a.b.Xml" gives "A.B.xml".
QString remoteName(const QString& localPath, NameCase nameCase) {
    const QString name = fileNameOf(localPath);
    switch (nameCase) {
    case NameCase::Lower: return name.toLower();
    case NameCase::UpperName: {
        const qsizetype dot = name.lastIndexOf(u'.');
        return dot < 0 ? name.toUpper() : name.left(dot + 1).toUpper() + name.mid(dot + 1).toLower();
    }
    case NameCase::Upper: break;
    }
    return name.toUpper();
}

// The session logs through `this`, so the form must stay at the same address for as long as the
// session may call back.
FTPForm::FTPForm(net::FtpLogin login)
    : session_(std::move(login), [this](const QString& line) { log(line); }) {}

FTPForm::~FTPForm() = default;

void FTPForm::log(const QString& line) {
    appendText(logFile, stamped(line) + "\r\n");
}

// Answers false only when the login fails. A start folder that cannot be entered is logged, and
// the session stays open.
bool FTPForm::open(const QString& remoteFolder) {
    log("Připojení k serveru FTP");
    if (!session_.open()) {
        log("Nelze se přihlásit: " + session_.lastError());
        return false;
    }
    style_ = net::listingStyleOf(session_.systemName());
    if (!remoteFolder.trimmed().isEmpty() && !enter(remoteFolder.trimmed()))
        log("Nelze vstoupit do složky " + remoteFolder.trimmed());
    return true;
}

// No value means that the listing failed; an empty vector means that it held no usable entry.
// Callers stop on the first and carry on with the second.
std::optional<std::vector<net::RemoteEntry>> FTPForm::List_Adresar() {
    const std::optional<QByteArrayList> lines = session_.list();
    if (!lines) {
        log("Nelze načíst obsah složky: " + session_.lastError());
        return std::nullopt;
    }
    std::vector<net::RemoteEntry> entries;
    for (net::RemoteEntry& entry : net::readListing(*lines, style_)) {
        // The folder itself and its parent are not content, and walking into them would never end.
        if (entry.name == u"./" || entry.name == u"../")
            continue;
        // These names come from the server and are joined to local paths by Stahni_soubor, so only
        // plain ones are passed on.
        if (net::isPlainName(entry.name))
            entries.push_back(std::move(entry));
        else
            log("Odmítnuto jméno ze seznamu serveru: " + entry.name.toHtmlEscaped());
    }
    return entries;
}

// After true the caller owes one up(). After false the folder has not changed, so up() must not be
// called.
bool FTPForm::enter(const QString& name) {
    if (session_.enter(name))
        return true;
    log("Nelze vstoupit do složky " + name + ": " + session_.lastError());
    return false;
}

void FTPForm::up() {
    session_.up();
}

bool FTPForm::Nahraj_soubor(const QString& localPath, NameCase nameCase) {
    return uploadAs(localPath, remoteName(localPath, nameCase));
}

bool FTPForm::uploadAs(const QString& localPath, const QString& name) {
    if (!fileExists(localPath)) {
        log("Neexistuje soubor " + localPath);
        return false;
    }
    // A size of 0 is treated as a file that cannot be opened, so empty files are not uploaded.
    if (fileSize(localPath) == 0) {
        log("Nelze otevřít soubor " + localPath);
        return false;
    }
    if (session_.upload(localPath, name))
        return true;
    log("Soubor " + localPath + " nelze nahrát: " + session_.lastError());
    return false;
}

// `localFolder` is put straight before the name, so it must end in a backslash or be empty.
bool FTPForm::Stahni_soubor(const QString& name, const QString& localFolder) {
    if (session_.download(name, localFolder + name))
        return true;
    log("Soubor " + name + " nelze stáhnout: " + session_.lastError());
    return false;
}

// An unknown size is answered as 0, the same as for an empty file.
qint64 FTPForm::remoteSize(const QString& name) {
    return session_.size(name).value_or(0);
}

bool FTPForm::remove(const QString& name) {
    if (session_.remove(name))
        return true;
    log("Soubor " + name + " nelze smazat: " + session_.lastError());
    return false;
}

// Creates the missing remote folders for a local tree and uploads no files. The server's current
// folder must already be the counterpart of `localFolder`.
void FTPForm::Synchr_Dir(const QString& localFolder) {
    const std::optional<std::vector<net::RemoteEntry>> remote = List_Adresar();
    if (!remote)
        return;
    const QStringList folders = localFolders(localFolder);
    for (const QString& folder : folders) {
        // Listed folders end in a slash, so local "Data" is compared as "data/" and a remote file
        // named "data" does not count as the folder.
        const QString wanted = folder.toLower() + u'/';
        const bool there = std::any_of(remote->begin(), remote->end(), [&](const net::RemoteEntry& entry) {
            return entry.name.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (!there && !session_.makeFolder(wanted))
            log("Nelze založit složku " + wanted + ": " + session_.lastError());
    }
    for (const QString& folder : folders) {
        if (!enter(folder.toLower() + u'/'))
            continue;
        Synchr_Dir(localFolder + u'\\' + folder);
        up();
    }
}

// Uploads the files of this folder, then those below it. It creates no remote folders, so
// Synchr_Dir has to run first; a folder that cannot be entered is skipped with all its content.
void FTPForm::Copy_soub(const QString& localFolder, NameCase nameCase) {
    for (const QString& file : listFiles(localFolder)) {
        const QString path = localFolder + u'\\' + file;
        // Tested here as well as in uploadAs(), so that an empty file is passed over without a
        // line in the log.
        if (fileSize(path) > 0)
            Nahraj_soubor(path, nameCase);
    }
    for (const QString& folder : localFolders(localFolder)) {
        if (!enter(folder.toLower() + u'/'))
            continue;
        Copy_soub(localFolder + u'\\' + folder, nameCase);
        up();
    }
}

// `localFolder` stays the same through the recursion while `remotePath` grows: with "C:\in\" and
// "a/b/" the files land in "C:\in\a\b\".
void FTPForm::Down_soub(const QString& localFolder, const QString& remotePath) {
    const std::optional<std::vector<net::RemoteEntry>> remote = List_Adresar();
    if (!remote)
        return;
    for (const net::RemoteEntry& entry : *remote)
        log(entry.name);
    QString target = localFolder + QString(remotePath).replace(u'/', u'\\');
    // An empty target is left empty, since a lone backslash would mean the root of the drive.
    if (!target.isEmpty() && !target.endsWith(u'\\'))
        target += u'\\';
    for (const net::RemoteEntry& entry : *remote) {
        if (!entry.isFolder()) {
            Stahni_soubor(entry.name, target);
        } else if (isWalkedRemoteFolder(entry.name) && enter(entry.name.toLower())) {
            Down_soub(localFolder, remotePath + entry.name);
            up();
        }
    }
}

// Answers whether the session was opened, not whether the transfer worked; failures of single
// files are found only in the log. Port and timeout fall back to 21 and 10 seconds.
bool FTPCLNT(const QString& host, const QString& user, const QString& password, const Value& port,
             const QString& localPath, const QString& remoteFolder, const Value& timeout, const Value& action,
             const Value& /*stopTime*/, const QString& nameCase) {
    FTPForm client({.host = host.trimmed(),
                    .port = whole(port, 21),
                    .user = user,
                    .password = password,
                    .timeout = std::chrono::seconds(whole(timeout, 10)),
                    .caFile = installationSetting("CACERTS").trimmed()});
    if (!client.open(remoteFolder))
        return false;
    // An action that is not text counts as empty and so uploads the whole tree. Text that matches
    // no branch transfers nothing.
    const QString what = action.is(ValueType::Text) ? action.as<QString>().trimmed().toUpper() : QString();
    const NameCase names = nameCaseOf(nameCase);
    if (what == u"UPFI") {
        if (fileExists(localPath))
            client.Nahraj_soubor(localPath, names);
    } else if (what == u"DOFI") {
        // The backslash stays with the folder: "C:\in\a.txt" gives "a.txt" and "C:\in\". Without
        // one the folder is empty.
        const qsizetype cut = localPath.lastIndexOf(u'\\');
        client.Stahni_soubor(localPath.mid(cut + 1), localPath.left(cut + 1));
    } else if (what == u"DOWN") {
        client.Down_soub(localPath);
    } else if (what.isEmpty()) {
        // Folders come first, because Copy_soub can only enter those that exist.
        client.Synchr_Dir(localPath);
        client.Copy_soub(localPath, names);
    }
    client.log("Konec spojení");
    return true;
}

} // namespace tavelorn
