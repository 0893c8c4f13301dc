#pragma once

#include "ui/windows/mainform.h"

namespace tavelorn {

/// "Odesílání pošty" (`email1`): a message that the user writes, with any number of attachments, sent to each
/// of the addresses (parted by ";") and to every contact of the chosen type, each getting a message of its
/// own.
class email1 : public mainform {
public:
    email1(QString name, QString body, QString subject, QString recipients);

    void pridejPrilohu(); ///< "+": a file chosen in a dialog
    void odeberPrilohu(); ///< "-": the selected attachment
    void odeslat();       ///< sends, and closes

private:
    Layout layout() override;

    QStringList contactAddresses() const;

    QString adresa, predmet, zprava;
    QString konttyp; ///< a contact type of OBKTYP, or empty
    QStringList prilohy;
};

} // namespace tavelorn
