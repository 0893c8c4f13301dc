/*
 * Sends one message either through a routine named in a setting or by SMTP. sendMail() first adds
 * what variables and settings ask for, then picks the sender, then the way. Only the SMTP way
 * needs the mail to be configured, writes the log and reads the attachments. It tells its outcome
 * through messages of POSTA, whose details are lent to them in a Scope, and deliverMail() chooses
 * between this and the check in the mail window.
 */
#include "output/mail/outgoing_mail.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "output/mail/mail_settings.h"
#include "output/mail/mail_window.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/mail/mime.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

constexpr int notConfigured = 1, notSent = 2, sentTo = 3; // messages of the group POSTA

/// The message goes into the log before it is sent, so the log keeps it when the send fails.
void logMail(const OutgoingMail& mail, const QString& sender) {
    QStringList lines{"Nový email", "Předmět: " + mail.subject, "Zpráva: " + mail.body};
    for (const QString& attachment : mail.attachments)
        lines << "Příloha: " + attachment;
    for (const QString& address : mail.to + mail.cc)
        lines << "Adresa: " + address;
    if (!sender.isEmpty())
        lines << "Odeslal: " + sender;
    appendText("Simplemapi.txt", lines.join("\r\n") + "\r\n");
}

std::vector<mail::Attachment> attachmentsOf(const QStringList& paths) {
    std::vector<mail::Attachment> attachments;
    for (const QString& path : paths) {
        // The log still names a file skipped here, since logMail() lists the paths as given.
        if (fileExists(path) && fileSize(path) > 0)
            attachments.push_back({fileNameOf(path), readBytes(path)});
    }
    return attachments;
}

mail::Message messageOf(const OutgoingMail& mail, const QString& sender) {
    return {.from = sender,
            .to = mail.to,
            .cc = mail.cc,
            .subject = mail.subject,
            .body = mail.body,
            .html = mail.html,
            .readReceipt = mail.readReceipt,
            .attachments = attachmentsOf(mail.attachments)};
}

/// What the caller's variables and the settings add: copies (`_MS_AUTO_CC`), a read receipt
/// (`_MS_AUTO_READREQUEST`), each only where it has its type, and an HTML body (MSHTMLBODY).
OutgoingMail withCallersWishes(OutgoingMail mail) {
    // A variable of another type is ignored; copies found here are appended to those that the
    // message already has.
    if (const std::optional<Value> copies = variables::find("_MS_AUTO_CC");
        copies && copies->is(ValueType::Text))
        mail.cc << listOf(copies->text());
    // Joined by "or", here and for the HTML flag below: a variable or setting can switch the wish
    // on, but never off again.
    if (const std::optional<Value> receipt = variables::find("_MS_AUTO_READREQUEST");
        receipt && receipt->is(ValueType::Logical))
        mail.readReceipt = mail.readReceipt || receipt->logical();
    mail.html = mail.html || Ispris("MSHTMLBODY", {"SY"});
    return mail;
}

bool sendThroughRoutine(const QString& routine, const OutgoingMail& mail, const QString& sender) {
    // The text as written wins over the list, so its own separators reach the routine.
    const QString recipients = mail.recipientsText.isEmpty() ? mail.to.join(";") : mail.recipientsText;
    const QString attachments =
        mail.attachmentsText.isEmpty() ? mail.attachments.join(";") : mail.attachmentsText;
    registry().call(routine, {sender, recipients, mail.subject, mail.body, attachments});
    return true;
}

} // namespace

QStringList listOf(const QString& text) {
    static const QRegularExpression separators("[;,|]");
    QStringList parts;
    // "a; b,,c" splits into four parts and gives a, b and c; a blank text gives an empty list.
    for (const QString& part : text.split(separators)) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts;
}

bool sendMail(const OutgoingMail& given) {
    const OutgoingMail mail = withCallersWishes(given);
    const QString sender = mail.from.trimmed().isEmpty() ? defaultSender() : mail.from.trimmed();
    // Asked before mailConfigured(), so a routine can send where no mail server is set up.
    if (const QString routine = IsprisText("JINYEMAIL", {"SY"}).trimmed(); !routine.isEmpty())
        return sendThroughRoutine(routine, mail, sender);
    if (!mailConfigured()) {
        Chyba("POSTA", notConfigured);
        return false;
    }
    // An Error from the log, the attachments or the server ends here alike: the user gets its text
    // as `duvod` and the caller gets false.
    try {
        logMail(mail, sender);
        // The server gets direct recipients and copies in one list, while the message built below
        // keeps them apart.
        QStringList recipients;
        for (const QString& address : mail.to + mail.cc)
            recipients << mail::addressOf(address);
        const mail::Message message = messageOf(mail, sender);
        mail::sendBySmtp(outgoingServer(), sender, recipients,
                         mail::mimeText(message, mail::freshStamp(sender)));
    } catch (const Error& error) {
        const Scope lent{{"duvod", error.message()}};
        Chyba("POSTA", notSent);
        return false;
    }
    const Scope lent{{"adresa", mail.to.join(", ")}};
    Chyba("POSTA", sentTo, {.notice = true});
    return true;
}

bool reviewMail(const OutgoingMail& mail) {
    return email::review(mail);
}

// False covers a failed send as well as a message that the user did not send from the window.
bool deliverMail(const OutgoingMail& mail, bool review) {
    return review ? reviewMail(mail) : sendMail(mail);
}

} // namespace tavelorn
