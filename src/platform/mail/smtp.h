#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>

namespace tavelorn::mail {

/// How the connection to the server is protected.
enum class Security {
    None = 0, ///< plain, for a relay on the same network
    StartTls =
        1,   ///< plain at first, then TLS before anything else is said; refused where the server lacks it
    Tls = 2, ///< TLS from the first byte
};

/// The server that takes the firm's outgoing mail. A login that is empty sends without one.
struct Server {
    QString host;
    int port = 0; ///< 0 takes the usual port of the security: 25, 587 or 465
    Security security = Security::StartTls;
    QString login;
    QString password;
    std::chrono::seconds timeout{60};
};

/// Hands the message (`mimeText()`) over to the server for every recipient, or throws Error with a Czech text
/// that says what went wrong. It returns only when the server has accepted the message for all of them. The
/// password appears in no text it throws; a recipient that the server refuses is named in it.
void sendBySmtp(const Server& server, const QString& sender, const QStringList& recipients,
                const QByteArray& message);

} // namespace tavelorn::mail
