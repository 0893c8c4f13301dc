#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

#include <memory>
#include <optional>

namespace tavelorn {

class Alias;

/// "Poštovní klient" (`emailklient`): the messages of the firm's incoming mailbox, each with its text and the
/// names of its attachments, whose copies lie in a folder of the window's own until it closes. Callers that
/// import what arrives by e-mail make it hidden and read the rows of `emailcur` (OD, KOMU, PREDMET, ZPRAVA,
/// PRIJATO, IDZPRAVY, POCPRILOH, VETA), the attachments of `emailprilohy` (VETA, PRILOHA, SYSJMENO) and the
/// folder `tempprilohy`, and delete a message that they have processed with `smazzpravu(veta)`.
class emailklient : public mainform {
public:
    /// The mailbox is read whole at every opening, so `keepSignedOn` and `automatic` change nothing of what
    /// is read: the server keeps the mail until a caller deletes it.
    emailklient(bool keepSignedOn, bool automatic);
    ~emailklient() override;

    /// Deletes from the mailbox the message of the row: the one whose sender, first recipient, subject and
    /// date received are those of the row. Answers whether one was deleted.
    bool smazzpravu(int veta);

    const QString& emailcur() const { return emailcur_; }
    const QString& emailprilohy() const { return emailprilohy_; }
    const QString& tempprilohy() const { return tempprilohy_; }

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    void read();
    void showCurrent();

    std::optional<Cursor> messages_, attachments_;
    std::unique_ptr<Alias> messagesAlias_, attachmentsAlias_;
    QString emailcur_, emailprilohy_, tempprilohy_;
    QString zprava;
};

} // namespace tavelorn
