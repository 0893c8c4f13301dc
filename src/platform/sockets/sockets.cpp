#include "platform/sockets/sockets.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslEllipticCurve>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace tavelorn {
namespace {

QString serverName(const QString& host, quint16 port) {
    return host + ":" + QString::number(port);
}

QString bareDigits(const QString& fingerprint) {
    return fingerprint.toUpper().remove(':').remove(' ');
}

/// The certificate's SHA-256 digest in bare upper-case hexadecimal digits, as `bareDigits` writes a
/// fingerprint; empty for none. Read straight from the certificate, which is not written out and read again.
QString bareFingerprint(const QSslCertificate& certificate) {
    return certificate.isNull()
               ? QString()
               : QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex().toUpper());
}

/// Why the server that the socket reached is not the one trusted; empty when it is.
QString distrust(const QSslSocket& socket, const QString& host, const TlsTrust& trust, const QString& name) {
    const QSslCertificate shown = socket.peerCertificate();
    if (trust.fingerprints.isEmpty() && trust.certificates.isEmpty()) {
        const QList<QSslError> errors = QSslCertificate::verify(socket.peerCertificateChain(), host);
        if (errors.isEmpty())
            return {};
        return "Certifikát serveru " + name + " (otisk SHA-256 " + fingerprintOf(shown.toPem()) +
               ") neověřila žádná známá certifikační autorita: " + errors.front().errorString() +
               ". Spojení odmítnuto.";
    }
    const QString fingerprint = bareFingerprint(shown);
    const auto isShown = [&](const QString& trusted) {
        return !fingerprint.isEmpty() && trusted == fingerprint;
    };
    if (std::ranges::any_of(trust.fingerprints,
                            [&](const QString& given) { return isShown(bareDigits(given)); }))
        return {};
    for (const QSslCertificate& certificate : QSslCertificate::fromData(trust.certificates, QSsl::Pem))
        if (isShown(bareFingerprint(certificate)))
            return {};
    return "Certifikát serveru " + name + " (otisk SHA-256 " + fingerprintOf(shown.toPem()) +
           ") není ten, kterému tato instalace důvěřuje; server mohl být vyměněn, nebo se za něj někdo "
           "vydává. Spojení odmítnuto.";
}

/// X25519 first on both sides: the client's first key share is then the one that the server takes, and it
/// costs a fraction of the wider NIST curves that the defaults would begin with.
const QList<QSslEllipticCurve>& keyExchangeCurves() {
    static const QList<QSslEllipticCurve> curves = [] {
        QList<QSslEllipticCurve> named;
        for (const char* name : {"X25519", "prime256v1", "secp384r1", "secp521r1"})
            if (const QSslEllipticCurve curve = QSslEllipticCurve::fromShortName(name); curve.isValid())
                named << curve;
        return named;
    }();
    return curves;
}

QSslConfiguration serverConfiguration(const TlsIdentity& identity) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setEllipticCurves(keyExchangeCurves());
    configuration.setLocalCertificate(QSslCertificate(identity.certificate, QSsl::Pem));
    QSslKey key(identity.key, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(identity.key, QSsl::Rsa, QSsl::Pem);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    // It asks its clients for no certificate, so each connection need not load the system's authorities.
    configuration.setCaCertificates({});
    return configuration;
}

/// The configuration of the identity that was asked for last in this thread: a server that opens a listener
/// for every transfer reads its key and certificate once.
const QSslConfiguration& serverConfigurationOf(const TlsIdentity& identity) {
    thread_local std::optional<std::pair<TlsIdentity, QSslConfiguration>> last;
    if (!last || last->first.certificate != identity.certificate || last->first.key != identity.key)
        last.emplace(identity, serverConfiguration(identity));
    return last->second;
}

/// Whether something happened on a socket of this thread since the last wait, and the wait to end when it
/// does.
struct Activity {
    bool happened = false;
    QEventLoop* wait = nullptr;
};

Activity& activity() {
    thread_local Activity threads;
    return threads;
}

void poke() {
    Activity& now = activity();
    now.happened = true;
    if (now.wait)
        now.wait->quit();
}

/// Gives the thread the dispatcher of its events before its first socket is made, so that a thread that Qt
/// did not start can wait on its sockets too.
void prepareThread() {
    thread_local const bool prepared = [] {
        if (QCoreApplication::instance())
            QEventLoop made;
        return true;
    }();
    (void)prepared;
}

/// Each of the socket's signals that a loop over many sockets acts on ends the thread's wait.
void pokeOnActivity(QTcpSocket& socket) {
    QObject::connect(&socket, &QIODevice::readyRead, &socket, poke);
    QObject::connect(&socket, &QIODevice::bytesWritten, &socket, poke);
    QObject::connect(&socket, &QAbstractSocket::disconnected, &socket, poke);
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &socket, poke);
    if (auto* secured = qobject_cast<QSslSocket*>(&socket)) {
        QObject::connect(secured, &QSslSocket::encrypted, secured, poke);
        QObject::connect(secured, &QSslSocket::encryptedBytesWritten, secured, poke);
    }
}

} // namespace

void waitForSockets(int waitMs) {
    Activity& now = activity();
    QEventLoop loop;
    loop.processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!now.happened && waitMs > 0) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(waitMs);
        now.wait = &loop;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        now.wait = nullptr;
    }
    now.happened = false;
}

/// Hands out each connection as a TLS socket that begins its handshake, when it has an identity. The
/// handshake goes on as the caller waits, to read from it or on all sockets, so a client that never finishes
/// it holds nobody up.
class Listener::Server : public QTcpServer {
public:
    explicit Server(const std::optional<TlsIdentity>& identity) {
        if (identity)
            configuration_ = serverConfigurationOf(*identity);
        QObject::connect(this, &QTcpServer::newConnection, this, poke);
        // Qt stops accepting when the system has no descriptor for a new connection; `take` starts again.
        QObject::connect(this, &QTcpServer::acceptError, this, [this] {
            paused_.start();
            poke();
        });
    }

    /// Accepts again after a pause for want of descriptors, once the moment has passed.
    void resumeAfterPause() {
        if (paused_.isValid() && paused_.elapsed() >= pauseMs) {
            paused_.invalidate();
            resumeAccepting();
        }
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        if (!configuration_)
            return QTcpServer::incomingConnection(descriptor);
        auto socket = std::make_unique<QSslSocket>();
        socket->setSslConfiguration(*configuration_);
        if (!socket->setSocketDescriptor(descriptor))
            return;
        socket->startServerEncryption();
        addPendingConnection(socket.release());
    }

private:
    static constexpr int pauseMs = 200;
    std::optional<QSslConfiguration> configuration_;
    QElapsedTimer paused_;
};

Connection::Connection(std::unique_ptr<QTcpSocket> socket) : socket_(std::move(socket)) {
    prepareThread();
    // The exchange speaks in short lines that each wait for an answer. Held back until the last one is
    // acknowledged, a reply that follows another waits out the peer's delayed acknowledgement, some 40 ms.
    if (socket_) {
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        pokeOnActivity(*socket_);
    }
}

Connection::~Connection() = default;

std::unique_ptr<Connection> Connection::open(const QString& host, quint16 port, int waitMs) {
    prepareThread();
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, port);
    if (!socket->waitForConnected(waitMs))
        return nullptr;
    return std::make_unique<Connection>(std::move(socket));
}

std::unique_ptr<Connection> Connection::open(const QString& host, quint16 port, int waitMs,
                                             const TlsTrust& trust, QString& failure) {
    failure.clear();
    prepareThread();
    auto socket = std::make_unique<QSslSocket>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // The certificate is judged below, by the trust given, once the handshake is done and before a byte of
    // ours goes over the connection.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setCaCertificates({});
    configuration.setEllipticCurves(keyExchangeCurves());
    socket->setSslConfiguration(configuration);
    socket->connectToHost(host, port);
    if (!socket->waitForConnected(waitMs))
        return nullptr;
    // The handshake's flights are short and each waits for the other side's, as the exchange's lines do.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QString name = serverName(host, port);
    socket->startClientEncryption();
    if (!socket->waitForEncrypted(waitMs)) {
        failure = "Server " + name + " nenavázal šifrované spojení (TLS): " + socket->errorString() +
                  ". Spojení odmítnuto.";
        socket->abort();
        return nullptr;
    }
    failure = distrust(*socket, host, trust, name);
    if (!failure.isEmpty()) {
        socket->abort();
        return nullptr;
    }
    return std::make_unique<Connection>(std::move(socket));
}

std::unique_ptr<Connection> Connection::open(const QString& host, quint16 port, int waitMs,
                                             const std::optional<TlsTrust>& trust, QString& failure) {
    failure.clear();
    return trust ? open(host, port, waitMs, *trust, failure) : open(host, port, waitMs);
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
    if (socket_->isOpen() && socket_->bytesAvailable() == 0 && connected())
        socket_->waitForReadyRead(waitMs);
    // A TLS socket whose handshake failed while it waited is closed already.
    return socket_->isOpen() ? socket_->readAll() : QByteArray();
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

void Connection::post(QByteArrayView bytes) {
    if (connected())
        socket_->write(bytes.data(), bytes.size());
}

qint64 Connection::queued() const {
    if (!socket_)
        return 0;
    const auto* secured = qobject_cast<const QSslSocket*>(socket_.get());
    return socket_->bytesToWrite() + (secured ? secured->encryptedBytesToWrite() : 0);
}

QByteArray Connection::take(qint64 most) {
    return socket_ && socket_->isOpen() && most > 0 ? socket_->read(most) : QByteArray();
}

bool Connection::hasArrived() const {
    return socket_ && socket_->isOpen() && socket_->bytesAvailable() > 0;
}

void Connection::holdAtMost(qint64 bytes) {
    socket_->setReadBufferSize(bytes);
}

void Connection::closeSoon() {
    if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->disconnectFromHost();
}

bool Connection::closed() const {
    return !socket_ || socket_->state() == QAbstractSocket::UnconnectedState;
}

void Connection::abort() {
    if (socket_)
        socket_->abort();
}

Listener::Listener(const std::optional<TlsIdentity>& identity)
    : server_((prepareThread(), std::make_unique<Server>(identity))) {}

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

std::unique_ptr<Connection> Listener::take() {
    server_->resumeAfterPause();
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
