#pragma once

#include <QStringList>

namespace tavelorn {

/// One message of the system, whoever makes it: the one way in to the mail.
struct OutgoingMail {
    QStringList to; ///< addresses, plain or with a name
    QStringList cc;
    QString from; ///< empty: defaultSender()
    QString subject;
    QString body;
    bool html = false;        ///< the body is HTML
    bool readReceipt = false; ///< asks for a confirmation of the reading
    QStringList attachments;  ///< paths of files; one that is missing or empty is left out
    /// The recipients and the attachments as the user or the data wrote them, which a routine of JINYEMAIL
    /// gets unchanged; where empty, the lists above joined by ";".
    QString recipientsText;
    QString attachmentsText;
};

/// A list as data writes it, parted by ";", "," or "|": its parts, trimmed, without the empty ones. A path
/// that a caller has in hand is never passed through this, since it may hold any of them.
QStringList listOf(const QString& text);

/// Sends the message at once and answers whether it went. A failure has been told to the user; nothing of
/// it was sent. The caller's variable `_MS_AUTO_CC` adds copies, `_MS_AUTO_READREQUEST` asks for a read
/// receipt, and the setting MSHTMLBODY sends the body as HTML. The setting JINYEMAIL names a routine that
/// sends instead: it gets the sender, the recipients, the subject, the body and the attachments as five
/// texts, and what it answers is not asked.
bool sendMail(const OutgoingMail& mail);

/// Puts the message before the user in the mail window "Odeslání pošty", where it can be changed, and
/// answers whether the user sent it.
bool reviewMail(const OutgoingMail& mail);

/// reviewMail() or sendMail().
bool deliverMail(const OutgoingMail& mail, bool review);

} // namespace tavelorn
