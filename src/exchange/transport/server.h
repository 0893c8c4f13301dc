#pragma once

#include "exchange/transport/wire.h"
#include "platform/sockets/tls.h"

#include <QString>

#include <optional>

namespace tavelorn {

/// What the server asks of the firm it serves. Each question is about one user who logged in on a connection.
class ServedFirm {
public:
    virtual ~ServedFirm() = default;
    /// The user of this firm whom the name and password name, whatever the user's state; nothing for a wrong
    /// password.
    virtual std::optional<QString> userOf(const QString& name, const QString& password) = 0;
    /// Whether the user may be logged in now: not blocked, nor kept out by another's exclusive mode. Asked at
    /// the login and again for every command after it, since the administrator may block a user at work.
    virtual bool admits(const QString& user) = 0;
    /// Whether the user may have messages processed and fetch the answers.
    virtual bool mayExchange(const QString& user) = 0;
    virtual bool mayStop(const QString& user) = 0;
    /// Processes the message with the user's rights and writes the answer into the file.
    virtual void process(const QString& user, const QString& message, const QString& answerFile) = 0;
};

struct ServerSettings {
    quint16 port = 21;
    /// Where the answers wait until they are fetched.
    QString answerFolder;
    /// How long one transfer on a data connection may stay silent, and a data port wait for its connection.
    int transferWaitMs = 30'000;
    /// Connections held at a time, in all and from one address. One more is closed as soon as it comes, so
    /// that strangers cannot take the descriptors that the users logged in need; a host behind which many
    /// workstations share one address still gets a good share.
    int mostConnections = 256;
    int mostFromOneAddress = 32;
    /// How long a new connection has to log in, its TLS handshake included.
    int loginWaitMs = 15'000;
    /// What the server shows its clients on every connection, control and data; without it, plain TCP.
    std::optional<TlsIdentity> tls;
    /// The most that one message may unpack to, and be announced at; a message that would pass it is refused
    /// before it is unpacked whole.
    qint64 longestMessage = longestServerMessage;
};

/// One run of the server loop: it ends when `stop` is set (by a user allowed to, over the wire, or by the
/// caller), or after a failure, which it writes to SRV_ERR.TXT. False when the port could not be listened on.
/// One thread serves every connection from its events: each connection and each transfer keeps its own state
/// and deadline, so that no client, slow, silent or not reading, holds up the others.
bool runServer(ServedFirm& firm, const ServerSettings& settings, bool& stop);

} // namespace tavelorn
