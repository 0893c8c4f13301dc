/*
 * Carries out the menu's transfers between local folders and the shop's FTP server, and keeps the
 * server's password and encryption choice. A transfer obtains its settings or folder, gets a
 * connected client from logIn(), which builds it from shopServerLogin(), and hands it to the
 * routine that does the work. The client belongs to the command and is destroyed when its block
 * ends. A null client means that the user has already been told the reason, so the commands then
 * just return.
 */
#include "stock_codelists/web_shop/shop_server.h"

#include "core/access/secrets.h"
#include "core/context/settings.h"
#include "core/web/ftp_client.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "stock_codelists/web_shop/item_uploads.h"

namespace tavelorn {
namespace {

// Trimmed, so a setting made of blanks counts as empty in the checks below.
QString setting(const QString& key) {
    return installationSetting(key).trimmed();
}

void tell(const QString& text) {
    prompter().ask({.text = text, .title = "Server FTP", .icon = MessageIcon::Information});
}

/// Logs in to the shop's server in its folder, or tells why not.
std::unique_ptr<FTPForm> logIn() {
    const net::FtpLogin login = shopServerLogin();
    // Tested before connecting, so that a missing setting is named as such and not reported as a
    // failed login.
    if (login.host.isEmpty()) {
        tell("V souboru tavelorn.ini chybí adresa serveru FTP (FTPHOST).");
        return nullptr;
    }
    auto client = std::make_unique<FTPForm>(login);
    if (!client->open(setting("FTPSLOZKA"))) {
        tell("K serveru FTP " + login.host + " se nelze přihlásit.\n" + client->lastError() +
             "\nPodrobnosti jsou v souboru ftp.txt.");
        return nullptr;
    }
    return client;
}

std::optional<QString> askFolder(const QString& title) {
    return prompter().askPath({.kind = FileRequest::Folder, .title = title});
}

// Either kind of slash at the end is accepted: "D:\Shop" gets a backslash, "D:/Shop/" stays as it
// is.
QString withSeparator(QString folder) {
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    return folder;
}

void finished() {
    // The text is the same whether or not single files failed, hence its pointer to the log.
    tell("Přenos skončil. Co se nepodařilo, je zapsáno v souboru ftp.txt.");
}

} // namespace

net::FtpLogin shopServerLogin() {
    const QString address = setting("FTPHOST");
    // "host:2121" gives the port 2121. Without a colon the port is 21, and so it is for "host:" or
    // "host:abc", where toInt() yields 0.
    const qsizetype colon = address.lastIndexOf(u':');
    const int port = colon < 0 ? 21 : address.mid(colon + 1).toInt();
    return {.host = colon < 0 ? address : address.left(colon),
            .port = port > 0 ? port : 21,
            .user = setting("FTPUSER"),
            .password = settingSecret("tavelorn.ini", "FTPHESLO", EarlierSetting::Sealed),
            .tls = encryptionRequired("FTPTLS") ? net::FtpTls::Required : net::FtpTls::WhereOffered,
            .caFile = setting("CACERTS")};
}

void FTPNAHRAJSLOZKU() {
    const std::optional<QString> folder = askFolder("Složka, která se zrcadlí na server");
    // Asked before the login, so that cancelling opens no connection.
    if (!folder)
        return;
    if (const std::unique_ptr<FTPForm> client = logIn()) {
        // Adding a separator and cutting one character removes exactly one trailing slash if there
        // is one: "D:\Shop" and "D:\Shop\" both end as "D:\Shop".
        const QString local = withSeparator(*folder).chopped(1);
        client->Synchr_Dir(local);
        client->Copy_soub(local, nameCaseOf(setting("FTPNAZVY")));
        finished();
    }
}

void FTPSTAHNISLOZKU() {
    const std::optional<QString> folder = askFolder("Složka, do které se stahuje");
    if (!folder)
        return;
    if (const std::unique_ptr<FTPForm> client = logIn()) {
        // Here the folder is passed with its separator, unlike in the upload above.
        client->Down_soub(withSeparator(*folder));
        finished();
    }
}

void FTPOBRAZKYZBOZI() {
    const QString pictures = setting("FTPOBRAZKY");
    if (pictures.isEmpty() || !folderExists(pictures)) {
        tell("V souboru tavelorn.ini chybí složka obrázků zboží (FTPOBRAZKY), nebo neexistuje.");
        return;
    }
    if (const std::unique_ptr<FTPForm> client = logIn()) {
        // Copy_obr writes its scaled pictures into this folder, so it has to exist before the
        // call.
        makeFolder("TEMP");
        Copy_obr(*client, withSeparator(pictures), nameCaseOf(setting("FTPNAZVY")), "TEMP\\");
        finished();
    }
}

void FTPDOKUMENTYZBOZI() {
    const QString type = setting("FTPTYPDOK");
    if (const std::unique_ptr<FTPForm> client = logIn()) {
        Copy_docs(*client, "DATA\\", nameCaseOf(setting("FTPNAZVY")), type.isEmpty() ? "PDF" : type);
        finished();
    }
}

void FTPHESLO() {
    const std::optional<QString> password =
        prompter().askLine({.prompt = "Heslo:", .title = "Heslo pro server FTP", .hidden = true});
    // Without an answer the password stored earlier stays in force.
    if (!password)
        return;
    storeSettingSecret("tavelorn.ini", "FTPHESLO", *password);
}

void FTPSIFROVANI() {
    askEncryptionRequired("FTPTLS",
                          "Přihlášení k serveru FTP i přenosy souborů se šifrují (FTPS), kdykoli to server "
                          "nabízí.\n\nMá se šifrované spojení vyžadovat vždy? Serveru, který šifrování "
                          "nenabídne, pak program nepošle jméno ani heslo a přenos odmítne.",
                          "Šifrované spojení se serverem FTP");
}

} // namespace tavelorn
