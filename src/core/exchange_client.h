#pragma once

#include "platform/values/value.h"

#include <optional>

namespace tavelorn {

// An installation that is a client of the exchange server does not write its tables itself: it sends a
// message and applies the reply. The connection and the messages belong to higher layers, and are reached by
// name.

/// Whether this is such a client, connected or not: a client that cannot reach its server saves nothing.
bool isExchangeClient();

/// Sends the message of this type about `subject` and applies the reply as `replyType`. False when no reply
/// came.
///     askExchangeServer("CISLSAVE", editor.publicName(), "CISLZPR")
bool askExchangeServer(const QString& type, const Value& subject, const QString& replyType);
/// The same, with the reply that was applied; none when no reply came.
std::optional<QString> exchangeServerReply(const QString& type, const Value& subject,
                                           const QString& replyType);

/// The number that the server gave a saved document (`VraceneIDDokladu`): the twelve characters after
/// "<DOKLADID=" and its quote. Empty when the reply has none, and the server then stored nothing.
QString VraceneIDDokladu(const QString& reply);

} // namespace tavelorn

namespace tavelorn {

/// The login that the exchange client gives the server: the name and password of the user who logged in here.
/// Kept in memory only, for the connection that the first save opens.
void rememberExchangeLogin(const QString& name, const QString& password);
struct ExchangeLogin {
    QString name;
    QString password;
};
const ExchangeLogin& exchangeLogin();

} // namespace tavelorn
