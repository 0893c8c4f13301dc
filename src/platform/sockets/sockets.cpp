#include "platform/sockets/sockets.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace tavelorn {

Connection::Connection(std::unique_ptr<QTcpSocket> socket) : socket_(std::move(socket)) {
    // The exchange speaks in short lines that each wait for an answer. Held back until the last one is
    // acknowledged, a reply that follows another waits out the peer's delayed acknowledgement, some 40 ms.
    if (socket_)
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::open(const QString& host, quint16 port, int waitMs) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, port);
    if (!socket->waitForConnected(waitMs))
        return nullptr;
    return std::make_unique<Connection>(std::move(socket));
}

bool Connection::connected() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

QString Connection::peerAddress() const {
    // A peer of an IPv4 address seen through a dual socket is written as the plain address.
    bool isV4 = false;
    const quint32 v4 = socket_->peerAddress().toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : socket_->peerAddress().toString();
}

quint16 Connection::peerPort() const {
    return socket_->peerPort();
}

quint16 Connection::localPort() const {
    return socket_->localPort();
}

bool Connection::send(QByteArrayView bytes, int waitMs) {
    if (!connected() || socket_->write(bytes.data(), bytes.size()) != bytes.size())
        return false;
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(waitMs))
            return false;
    }
    return true;
}

QByteArray Connection::receive(int waitMs) {
    if (socket_->bytesAvailable() == 0 && connected())
        socket_->waitForReadyRead(waitMs);
    return socket_->readAll();
}

void Connection::close() {
    if (!socket_)
        return;
    if (connected()) {
        socket_->flush();
        socket_->disconnectFromHost();
        if (socket_->state() != QAbstractSocket::UnconnectedState)
            socket_->waitForDisconnected(1000);
    }
    socket_->close();
}

Listener::Listener() : server_(std::make_unique<QTcpServer>()) {}

Listener::~Listener() = default;

bool Listener::listen(quint16 port, bool loopbackOnly) {
    return server_->listen(loopbackOnly ? QHostAddress::LocalHost : QHostAddress::Any, port);
}

quint16 Listener::port() const {
    return server_->serverPort();
}

std::unique_ptr<Connection> Listener::accept(int waitMs) {
    if (!server_->hasPendingConnections() && !server_->waitForNewConnection(waitMs))
        return nullptr;
    QTcpSocket* socket = server_->nextPendingConnection();
    if (!socket)
        return nullptr;
    socket->setParent(nullptr);
    return std::make_unique<Connection>(std::unique_ptr<QTcpSocket>(socket));
}

void Listener::close() {
    server_->close();
}

} // namespace tavelorn
