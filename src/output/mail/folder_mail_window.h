#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Odesílání souborů" (`eposta`): every file of a folder in one message, after which the files go into its
/// sub-folder ZALOHA, or to the trash. Nothing is moved unless the message went.
class eposta : public mainform {
public:
    /// The folder ends with a separator, as the folder dialog gives it.
    eposta(QString name, QString folder, bool backup, QString recipient, QString subject);

    void vyberAdresar(); ///< ".\<..": the folder dialog
    /// Sends ("Odeslat"); answers whether a message went.
    bool poslat();

private:
    Layout layout() override;

    void putAway(const QStringList& files) const;

    QString adresar, adresa, predmet;
    bool zaloha = false;
};

/// Mails the files of a folder (`EMAILADR`): attended, the window is shown for the user to send; unattended,
/// it sends at once and answers false when the folder or the recipient is missing.
bool EMAILADR(const QString& folder, bool backup, const QString& recipient, const QString& subject,
              bool unattended);

} // namespace tavelorn
