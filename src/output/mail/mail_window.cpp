#include "output/mail/mail_window.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "output/mail/mail_settings.h"
#include "output/mail/zipped_attachment.h"
#include "platform/files/files.h"

#include <QScopeGuard>

namespace tavelorn {

email::email(QString name, QString body, QString subject, QString recipients, QString attachment, bool hidden,
             bool automat, bool zip, QString sender)
    : mainform("Odeslání pošty", name.trimmed()), adresa(std::move(recipients)), predmet(std::move(subject)),
      priloha(std::move(attachment)), zprava(std::move(body)), odeslal(std::move(sender)),
      auto_(automat == Ispris("OTOCAUTO", {"SY"})), zipfile(zip), hidden_(hidden) {
    if (!priloha.trimmed().isEmpty())
        attachments_ = {priloha.trimmed()};
    shownAttachments_ = priloha;
}

bool email::review(const OutgoingMail& mail) {
    return review(mail, false);
}

bool email::review(const OutgoingMail& mail, bool zip) {
    const std::shared_ptr<email> window =
        Window::create<email>(QString(), mail.body, mail.subject, mail.to.join("; "),
                              mail.attachments.join("; "), false, false, zip, mail.from);
    if (!window)
        return false;
    window->attachments_ = mail.attachments;
    window->shownAttachments_ = window->priloha;
    window->given_ = mail;
    window->check_ = window->auto_ = true;
    window->setModal(true);
    window->showModal();
    return window->sent_;
}

Layout email::layout() {
    return Column{
        Form{
            {"\\<Adresa", field("adresa", adresa).length(250).width(60)},
            {"\\<Předmět", field("predmet", predmet).length(250).width(60)},
            {"Přílo\\<ha", field("priloha", priloha).length(250).width(60)},
            {"\\<Zpráva", field("zprava", zprava).length(10000).lines(10).width(60).stretch(1)},
        },
        // In the check itself the box only says so.
        field<CheckBox>("auto", auto_).caption("Před \\<odesláním zkontrolovat email").enabled([this] {
            return !check_;
        }),
        field<CheckBox>("zipfile", zipfile).caption("Přílohu před odesláním zko\\<mprimovat"),
        Buttons{
            spacer(),
            button("odeslat", "Odeslat", [this] { odeslat(); }).icon("mail-send").asDefault(),
            closeButton("konec", "S\\<končit").asCancel(),
        },
    };
}

/// Without a way to send, no mail window exists, and the user hears why.
bool email::init() {
    if (mailConfigured())
        return true;
    Chyba("POSTA", 1);
    return false;
}

/// The box still shows the caller's paths, each whole, until the user writes others into it, parted by ";".
QStringList email::attachments() const {
    if (priloha == shownAttachments_)
        return attachments_;
    QStringList paths;
    for (const QString& path : priloha.split(u';')) {
        if (!path.trimmed().isEmpty())
            paths << path.trimmed();
    }
    return paths;
}

OutgoingMail email::composed() const {
    OutgoingMail mail = given_;
    mail.to = listOf(adresa);
    mail.recipientsText = adresa;
    mail.subject = predmet.trimmed();
    mail.body = zprava.trimmed();
    mail.from = odeslal.trimmed();
    mail.attachments = attachments();
    return mail;
}

bool email::send(OutgoingMail mail) const {
    QString archive;
    const auto clean = qScopeGuard([&] {
        if (!archive.isEmpty() && fileExists(archive))
            removeFile(archive);
    });
    if (zipfile && !mail.attachments.isEmpty()) {
        archive = zippedAttachments(mail.attachments);
        mail.attachments = {archive};
    }
    return sendMail(mail);
}

void email::odeslat() {
    // The check gets the attachment as it was given, and packs it only at its own send.
    sent_ = auto_ && !check_ ? review(composed(), zipfile) : send(composed());
    if (sent_ && isShown())
        close(true);
    else if (hidden_)
        hide();
}

} // namespace tavelorn
