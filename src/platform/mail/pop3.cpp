#include "platform/mail/pop3.h"

#include "platform/mail/mailbox_session.h"
#include "platform/values/error.h"

namespace tavelorn::mail {

std::vector<QByteArray> readMailbox(const Server& server,
                                    const std::function<bool(const QByteArray& message)>& deletes) {
    if (server.host.trimmed().isEmpty())
        throw Error("Není zadán server příchozí pošty.");
    MailboxSession session(server, {"pop3", "pop3s", 110, 995});
    std::vector<QByteArray> messages;
    for (const QByteArray& line : session.ask("").split('\n')) {
        const QByteArray number = line.trimmed().split(' ').value(0);
        if (number.isEmpty())
            continue;
        QByteArray message = session.ask(number);
        if (deletes && deletes(message))
            session.ask(number, "DELE");
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace tavelorn::mail
