#include "output/mail/mail_settings.h"

#include "core/access/rights.h"
#include "core/access/secrets.h"
#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "handles/symain.h"

namespace tavelorn {

namespace {

QString mailPassword() {
    Cursor firm = atFirmRow();
    return takeSecret(firm, symain::smtpheslo);
}

} // namespace

mail::Server outgoingServer() {
    const Record firm = firmRow();
    const int security = std::clamp(firm[symain::smtpzabez], 0, 2);
    return {.host = firm[symain::smtpserver].trimmed(),
            .port = firm[symain::smtpport],
            .security = mail::Security(security),
            .login = firm[symain::smtplogin].trimmed(),
            .password = mailPassword()};
}

mail::Server incomingServer() {
    const Record firm = firmRow();
    return {.host = firm[symain::popserver].trimmed(),
            .port = firm[symain::popport],
            .security = mail::Security(std::clamp(firm[symain::popzabez], 0, 2)),
            .login = firm[symain::smtplogin].trimmed(),
            .password = mailPassword()};
}

bool mailConfigured() {
    return !IsprisText("JINYEMAIL", {"SY"}).trimmed().isEmpty() || !firmRow()[symain::smtpserver].isEmpty();
}

QString defaultSender() {
    if (const QString own = userRow()[sylusk::email].trimmed(); !own.isEmpty())
        return own;
    const Record firm = firmRow();
    const QString sender = firm[symain::smtpodes].trimmed();
    return sender.isEmpty() ? firm[symain::smtplogin].trimmed() : sender;
}

} // namespace tavelorn
