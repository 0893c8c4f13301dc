#pragma once

#include "platform/sockets/tls.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace tavelorn {

/// One TCP connection. Every wait takes at most the milliseconds it is given.
class Connection {
public:
    /// The number a connected socket reports as its state; a closed one reports 0.
    static constexpr int connectedState = 7;

    explicit Connection(std::unique_ptr<QTcpSocket> socket);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Null when the host does not answer within `waitMs`. What goes over it can be read on the way.
    static std::unique_ptr<Connection> open(const QString& host, quint16 port, int waitMs);
    /// Over TLS, to a server that `trust` names: null when the host does not answer, or does not finish the
    /// handshake, within `waitMs`, and when its certificate is not the one trusted; `failure` then tells
    /// which, naming the server, and stays empty when nobody answered at all.
    static std::unique_ptr<Connection> open(const QString& host, quint16 port, int waitMs,
                                            const TlsTrust& trust, QString& failure);
    /// Plain without `trust`, else over TLS.
    static std::unique_ptr<Connection> open(const QString& host, quint16 port, int waitMs,
                                            const std::optional<TlsTrust>& trust, QString& failure);

    bool connected() const;
    int state() const { return connected() ? connectedState : 0; }
    QString peerAddress() const;
    quint16 peerPort() const;
    quint16 localPort() const;

    /// Whether all the bytes went out within `waitMs`.
    bool send(QByteArrayView bytes, int waitMs);
    /// What has arrived, waiting up to `waitMs` for the first byte; empty when nothing came.
    QByteArray receive(int waitMs);
    void close();

private:
    std::unique_ptr<QTcpSocket> socket_;
};

/// A socket that listens on one port.
class Listener {
public:
    /// Plain, or over TLS as `identity` when there is one: each connection that it accepts then speaks TLS
    /// from its first byte, and one that does not is dropped.
    explicit Listener(const std::optional<TlsIdentity>& identity = std::nullopt);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    /// On every address, or on the loopback only. False when the port is taken.
    bool listen(quint16 port, bool loopbackOnly = false);
    quint16 port() const;
    /// The next connection asked for within `waitMs`, or null.
    std::unique_ptr<Connection> accept(int waitMs);
    void close();

private:
    class Server;
    std::unique_ptr<Server> server_;
};

} // namespace tavelorn
