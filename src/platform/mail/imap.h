#pragma once

#include "platform/mail/smtp.h"

#include <functional>
#include <vector>

namespace tavelorn::mail {

/// Reads the messages of an IMAP folder, each as it travels, in the order of their identifiers, and deletes
/// those that `deletes` picks, each by its own identifier, so that no other message can go with it. The
/// folder is expunged before the session ends. Throws Error with a Czech text, never holding the password,
/// when the server cannot be reached or refuses.
std::vector<QByteArray> readImapFolder(const Server& server,
                                       const std::function<bool(const QByteArray& message)>& deletes = {},
                                       const QString& folder = "INBOX");

} // namespace tavelorn::mail
