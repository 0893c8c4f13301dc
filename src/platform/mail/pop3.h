#pragma once

#include "platform/mail/smtp.h"

#include <functional>
#include <vector>

namespace tavelorn::mail {

/// Reads the messages of a POP3 mailbox, each as it travels, in the mailbox's order, and deletes those that
/// `deletes` picks from them, in the same session: the server removes them only when it ends well. Throws
/// Error with a Czech text, never holding the password, when the server cannot be reached or refuses.
std::vector<QByteArray> readMailbox(const Server& server,
                                    const std::function<bool(const QByteArray& message)>& deletes = {});

} // namespace tavelorn::mail
