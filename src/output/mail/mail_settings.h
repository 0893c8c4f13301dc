#pragma once

#include "platform/mail/smtp.h"

namespace tavelorn {

/// The server of the outgoing mail, as the open firm's row sets it, with its password unscrambled. The
/// password lives in memory only as long as the send.
mail::Server outgoingServer();

/// The POP3 server of the incoming mail, with the login of the outgoing one.
mail::Server incomingServer();

/// Whether the system can send mail at all: the firm names its server, or the setting JINYEMAIL names a
/// routine that sends in its stead.
bool mailConfigured();

/// Who a message comes from when its caller names nobody: the user's own e-mail, else the firm's sender,
/// else the login to the server.
QString defaultSender();

} // namespace tavelorn
