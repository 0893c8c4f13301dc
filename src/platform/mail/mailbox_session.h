#pragma once

#include "platform/mail/curl_failures.h"

#include <memory>

namespace tavelorn::mail {

/// The names and usual ports of a protocol that reads a mailbox.
struct MailboxProtocol {
    const char* plain;  ///< "pop3"
    const char* secure; ///< "pop3s"
    int plainPort;
    int securePort;
};

/// One libcurl handle for a whole session with a mailbox, so that what a command changes holds until the
/// session ends. Throws Error with a Czech text, never holding the password, when the server refuses.
class MailboxSession {
public:
    MailboxSession(const Server& server, const MailboxProtocol& protocol);

    /// The answer to the address below the server (`path`), with `command` in place of the usual request; a
    /// command's answer is its untagged lines.
    QByteArray ask(const QByteArray& path, const char* command = nullptr);

private:
    const Server& server_;
    QByteArray protocols_;
    std::unique_ptr<CURL, CurlDeleter> handle_;
    QByteArray base_, login_, password_;
};

} // namespace tavelorn::mail
