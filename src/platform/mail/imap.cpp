#include "platform/mail/imap.h"

#include "platform/mail/mailbox_session.h"
#include "platform/values/error.h"

#include <QUrl>

namespace tavelorn::mail {

std::vector<QByteArray> readImapFolder(const Server& server,
                                       const std::function<bool(const QByteArray& message)>& deletes,
                                       const QString& folder) {
    if (server.host.trimmed().isEmpty())
        throw Error("Není zadán server příchozí pošty.");
    MailboxSession session(server, {"imap", "imaps", 143, 993});
    const QByteArray box = QUrl::toPercentEncoding(folder);
    std::vector<qint64> identifiers;
    for (const QByteArray& line : session.ask(box, "UID SEARCH ALL").split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() < 2 || words[0] != "*" || words[1].toUpper() != "SEARCH")
            continue;
        for (qsizetype at = 2; at < words.size(); ++at) {
            bool isNumber = false;
            const qint64 identifier = words[at].toLongLong(&isNumber);
            if (isNumber)
                identifiers.push_back(identifier);
        }
    }
    std::ranges::sort(identifiers);
    std::vector<QByteArray> messages;
    bool deleted = false;
    for (const qint64 identifier : identifiers) {
        QByteArray message = session.ask(box + "/;UID=" + QByteArray::number(identifier));
        if (deletes && deletes(message)) {
            const QByteArray store = "UID STORE " + QByteArray::number(identifier) + " +FLAGS (\\Deleted)";
            session.ask(box, store.constData());
            deleted = true;
        }
        messages.push_back(std::move(message));
    }
    if (deleted)
        session.ask(box, "EXPUNGE");
    return messages;
}

} // namespace tavelorn::mail
