#pragma once

#include "output/mail/outgoing_mail.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Odeslání pošty" (`email`): one message with its recipients, subject, attachment and text. Made hidden,
/// which is how the system's own mail is made, `odeslat()` sends it at once, or, where the message is to be
/// checked first, shows it to the user in a window of its own; shown, it is that check, and sends what the
/// user leaves in it. Several recipients are parted by ";".
class email : public mainform {
public:
    /// `automat` sends without the check, which the setting OTOCAUTO turns round; `zip` mails the
    /// attachment packed into a file of its name and ".zip".
    email(QString name, QString body, QString subject, QString recipients, QString attachment, bool hidden,
          bool automat, bool zip, QString sender);

    /// Shows the message for the user to check and send; answers whether it went.
    static bool review(const OutgoingMail& mail);

    /// Sends ("Odeslat"): a shown window closes once the message has gone, and stays open after a failure.
    void odeslat();
    /// Whether the last send went.
    bool sent() const { return sent_; }

private:
    Layout layout() override;
    bool init() override;

    OutgoingMail composed() const;
    QStringList attachments() const;

    QString adresa, predmet, priloha, zprava;
    QString odeslal;   ///< the sender
    bool auto_ = true; ///< the message is checked before it goes
    bool zipfile = false;
    bool hidden_;
    QStringList attachments_;  ///< as the caller gave them, each path whole
    QString shownAttachments_; ///< what the box showed of them at the start
    OutgoingMail given_;       ///< what a review keeps of the caller's message beyond the boxes
    bool sent_ = false;
};

} // namespace tavelorn
