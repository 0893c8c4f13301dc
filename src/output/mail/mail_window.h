#pragma once

#include "output/mail/outgoing_mail.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Odeslání pošty" (`email`): one message with its recipients, subject, attachment and text. Its box
/// "Před odesláním zkontrolovat email" says whether the message is put before the user before it goes. Made
/// hidden, which is how the system's own mail is made, `odeslat()` sends it at once, or, with that box
/// ticked, shows it to the user in a window of its own; that window is the check, and sends what the user
/// leaves in it. Shown by its caller, it sends at once or, with the box ticked, opens the check first.
/// Several recipients are parted by ";".
class email : public mainform {
public:
    /// `automat` sends without the check, which the setting OTOCAUTO turns round; `zip` ticks the box that
    /// mails the attachment packed, at the send, into a file of its name and ".zip".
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

    /// The check of a message whose attachment is packed at its send when `zip`.
    static bool review(const OutgoingMail& mail, bool zip);

    OutgoingMail composed() const;
    QStringList attachments() const;
    /// Sends at once, packing the attachments first where the box asks it.
    bool send(OutgoingMail mail) const;

    QString adresa, predmet, priloha, zprava;
    QString odeslal;   ///< the sender
    bool auto_ = true; ///< the message is checked before it goes
    bool zipfile = false;
    bool hidden_;
    bool check_ = false;       ///< it is itself the check before the message goes
    QStringList attachments_;  ///< as the caller gave them, each path whole
    QString shownAttachments_; ///< what the box showed of them at the start
    OutgoingMail given_;       ///< what a review keeps of the caller's message beyond the boxes
    bool sent_ = false;
};

} // namespace tavelorn
