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

    // Without waiting, for a program that serves many connections in one loop (`waitForSockets`).

    /// Queues the bytes and returns at once; they go out as the peer takes them.
    void post(QByteArrayView bytes);
    /// Bytes posted that have not gone out yet.
    qint64 queued() const;
    /// What has arrived, at most `most` bytes, without waiting.
    QByteArray take(qint64 most);
    /// Whether bytes wait to be taken.
    bool hasArrived() const;
    /// Reads no more than so many bytes ahead of `take`; beyond, the peer is held back by TCP itself.
    void holdAtMost(qint64 bytes);
    /// Ends the connection once what was posted has gone out, without waiting for that; `closed` tells when.
    void closeSoon();
    /// Whether nothing is left of the connection.
    bool closed() const;
    /// Drops the connection at once, with whatever is still queued.
    void abort();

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
    /// The next connection asked for, without waiting, or null. When the system has no descriptor left for
    /// one, the listener pauses for a moment, so that the program keeps serving those it holds.
    std::unique_ptr<Connection> take();
    void close();

private:
    class Server;
    std::unique_ptr<Server> server_;
};

/// Waits at most `waitMs` until something happens on a connection or listener of this thread: bytes arrive or
/// go out, a connection is asked for, a TLS handshake is done, a peer ends. Returns at once when something
/// happened since the last wait. The thread's events are handled meanwhile (user input excepted), which
/// needs the program's application object.
void waitForSockets(int waitMs);

} // namespace tavelorn
