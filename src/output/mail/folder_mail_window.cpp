#include "output/mail/folder_mail_window.h"

#include "core/messages.h"
#include "output/mail/outgoing_mail.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

constexpr int noFolder = 4, noRecipient = 5; // messages of the group POSTA
const QString backupFolder = "ZALOHA";

/// A file of that name already in the backup is kept too: the sent one gets a number before its extension.
QString freeName(const QString& folder, const QString& file) {
    QString target = folder + file;
    for (int copy = 1; fileExists(target); ++copy)
        target = folder + baseNameOf(file) + QString("_%1").arg(copy) +
                 (extensionOf(file).isEmpty() ? QString() : "." + extensionOf(file));
    return target;
}

} // namespace

eposta::eposta(QString name, QString folder, bool backup, QString recipient, QString subject)
    : mainform("Odesílání souborů", name.trimmed()), adresar(std::move(folder)), adresa(std::move(recipient)),
      predmet(std::move(subject)), zaloha(backup) {
    setModal(true);
}

Layout eposta::layout() {
    return Column{
        Form{
            {"Zpracovávaný adresář", Row{field("adresar", adresar).length(250).width(50).readOnly(),
                                         button("vyber", ".\\<..", [this] { vyberAdresar(); }).width(3)}},
            {field<CheckBox>("zaloha", zaloha).caption("Zálohovat odeslané soubory")},
            {"Příjemce", field("adresa", adresa).length(250).width(50)},
            {"Předmět", field("predmet", predmet).length(250).width(50)},
        },
        Buttons{
            spacer(),
            button("poslat", "\\<Odeslat", [this] { poslat(); }).icon("mail-send").asDefault(),
            closeButton("konec", "S\\<končit").asCancel(),
        },
    };
}

void eposta::vyberAdresar() {
    if (const auto chosen =
            prompter().askPath({.kind = FileRequest::Folder, .title = "Odesílaná data", .path = adresar}))
        adresar = asFolder(*chosen);
    refresh();
}

bool eposta::poslat() {
    if (adresar.trimmed().isEmpty()) {
        Chyba("POSTA", noFolder);
        return false;
    }
    if (adresa.trimmed().isEmpty()) {
        Chyba("POSTA", noRecipient);
        return false;
    }
    const QString folder = asFolder(adresar.trimmed());
    QStringList files = listFiles(folder);
    files.removeIf([](const QString& file) { return file.startsWith(u'.'); }); // hidden ones stay
    if (files.isEmpty())
        return false;
    QStringList paths;
    for (const QString& file : files)
        paths << folder + file;
    if (!sendMail({.to = listOf(adresa),
                   .subject = predmet.trimmed(),
                   .body = QString(files.size(), u' '),
                   .attachments = paths,
                   .recipientsText = adresa}))
        return false;
    putAway(files);
    return true;
}

void eposta::putAway(const QStringList& files) const {
    const QString folder = asFolder(adresar.trimmed());
    if (!zaloha) {
        for (const QString& file : files)
            moveToTrash(folder + file);
        return;
    }
    const QString backup = asFolder(folder + backupFolder);
    if (!folderExists(backup))
        makeFolder(backup);
    for (const QString& file : files)
        renamePath(folder + file, freeName(backup, file));
}

bool EMAILADR(const QString& folder, bool backup, const QString& recipient, const QString& subject,
              bool unattended) {
    if (unattended && (folder.trimmed().isEmpty() || recipient.trimmed().isEmpty()))
        return false;
    const std::shared_ptr<eposta> window =
        Window::create<eposta>(QString(), folder, backup, recipient, subject);
    if (!window)
        return true;
    if (!unattended) {
        window->showModal();
        return true;
    }
    window->poslat();
    window->close();
    return true;
}

} // namespace tavelorn
