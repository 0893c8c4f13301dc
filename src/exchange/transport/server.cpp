#include "exchange/transport/server.h"

#include "exchange/transport/exchange_log.h"
#include "exchange/transport/login_throttle.h"
#include "exchange/transport/payload.h"
#include "exchange/transport/wire.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/sockets/sockets.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <map>
#include <memory>

namespace tavelorn {
namespace {

constexpr int idleSeconds = 300;
constexpr int loginTries = 3;
constexpr int lowestDataPort = 10000;
constexpr qint64 memoryLimit = serverMemoryLimit;

/// Seven upper-case letters and digits, which is all that a RECI may name.
QString answerName() {
    static const QString alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name;
    for (int i = 0; i < 7; ++i)
        name += alphabet[QRandomGenerator::global()->bounded(int(alphabet.size()))];
    return name;
}

struct Peer {
    QString name;
    std::unique_ptr<Connection> control;
    QByteArray text;
    QString login; ///< the name given by USER, until PASS
    QString user;  ///< who logged in; empty before
    int failedLogins = 0;
    QDateTime active = QDateTime::currentDateTime();
};

class Server {
public:
    Server(ServedFirm& firm, const ServerSettings& settings, bool& stop)
        : firm_(firm), settings_(settings), stop_(stop), listener_(settings.tls) {}

    bool run();

private:
    void acceptPeers();
    void serve(Peer& peer);
    /// False when the peer is to be removed.
    bool resolve(Peer& peer, const QByteArray& line);
    /// False, with the user logged out and told, when the user may no longer be logged in.
    bool keepsLogin(Peer& peer);
    void logIn(Peer& peer, const QString& password);
    void receiveMessage(Peer& peer, qint64 length);
    void sendAnswer(Peer& peer, const QString& reference);
    std::unique_ptr<Listener> openDataPort(const Peer& peer);
    std::unique_ptr<Connection> acceptFromPeer(Listener& listener, const Peer& peer, const char* mark);
    void reply(Peer& peer, const QString& text);
    void removeIdle();
    void detail(const Peer& peer, const QString& text);

    ServedFirm& firm_;
    const ServerSettings& settings_;
    bool& stop_;
    Listener listener_;
    std::vector<std::unique_ptr<Peer>> peers_;
    /// Who may fetch each answer that waits.
    std::map<QString, QString> answers_;
    LoginThrottle& throttle_ = serverThrottle();
};

void always(const QString& text) {
    ZapisText("S", text);
}

bool Server::run() {
    if (!listener_.listen(settings_.port))
        return false;
    always("ii " + logTime() + " Server spuštěn " + logMemory());
    always("ii " + logTime() +
           (settings_.tls ? " Spojení šifruje TLS, otisk certifikátu SHA-256 " +
                                fingerprintOf(settings_.tls->certificate)
                          : QString(" Spojení nešifruje: heslo a data jdou, jak jsou")));
    try {
        for (int pass = 0; !stop_; ++pass) {
            if (pass % 100 == 0)
                removeIdle();
            acceptPeers();
            for (auto& peer : peers_)
                serve(*peer);
            std::erase_if(peers_, [](const auto& peer) {
                if (peer->control->connected())
                    return false;
                always("ii " + logTime() + " " + peer->name + " Spojení ukončeno " + logMemory());
                return true;
            });
            if (logMemory().toLongLong() > memoryLimit)
                break;
        }
    } catch (const std::exception& failure) {
        ZPRAC_COMM_ERROR(QString::fromUtf8(failure.what()), "datacomm");
    }
    for (auto& peer : peers_)
        peer->control->close();
    listener_.close();
    always("ii " + logTime() + " Server ukončen " + logMemory());
    return true;
}

void Server::acceptPeers() {
    // With peers connected, their commands are waited for in serve(); waiting here as well would hold each
    // command back until that wait ran out.
    while (std::unique_ptr<Connection> control = listener_.accept(peers_.empty() ? 100 : 0)) {
        auto peer = std::make_unique<Peer>();
        peer->name =
            "con" + control->peerAddress().remove('.').remove(':') + QString::number(control->peerPort());
        always("ii " + logTime() + " " + peer->name + " Na portu " + QString::number(control->localPort()) +
               " spojení s " + control->peerAddress() + " přes port " + QString::number(control->peerPort()) +
               " " + logMemory());
        peer->control = std::move(control);
        peers_.push_back(std::move(peer));
    }
}

void Server::serve(Peer& peer) {
    const QByteArray arrived = peer.control->receive(peers_.size() > 1 ? 1 : 10);
    if (arrived.isEmpty())
        return;
    peer.text += arrived;
    while (std::optional<QByteArray> line = peer.text.isEmpty() ? std::nullopt : takeLine(peer.text)) {
        if (!resolve(peer, *line))
            return peer.control->close();
    }
    // A line that never ends is no command; it must not grow without bound.
    if (peer.text.size() > 1024)
        peer.control->close();
}

bool Server::resolve(Peer& peer, const QByteArray& line) {
    const Command command = readCommand(line);
    // The password is never written to the log.
    const QString shown = command.kind == Command::Kind::Password ? QString("PASS ***") : decode(line);
    always("<- " + logTime() + " conw " + shown);
    always("ee " + shown);

    switch (command.kind) {
    case Command::Kind::Quit: always("ii QUIT " + peer.name); return false;
    case Command::Kind::User: peer.login = command.argument; return true;
    case Command::Kind::Password: logIn(peer, command.argument); return peer.failedLogins < loginTries;
    case Command::Kind::Unknown: return true;
    default: break;
    }
    if (peer.user.isEmpty()) {
        reply(peer, "NOLOGIN");
        return true;
    }
    if (!keepsLogin(peer))
        return false;
    switch (command.kind) {
    case Command::Kind::StopServer:
        if (!firm_.mayStop(peer.user)) {
            reply(peer, "NORIGHT");
            return true;
        }
        always("ii QUIT " + peer.name);
        stop_ = true;
        reply(peer, "STOPOK");
        return true;
    case Command::Kind::Send:
        if (!firm_.mayExchange(peer.user))
            reply(peer, "NORIGHT");
        else if (command.length > settings_.longestMessage) {
            always("!! " + logTime() + " " + peer.name + " Zpráva odmítnuta, ohlášená délka " +
                   QString::number(command.length) + " přesahuje " +
                   QString::number(settings_.longestMessage) + " B");
            reply(peer, "SENDERR");
        } else
            receiveMessage(peer, command.length);
        return true;
    case Command::Kind::Receive:
        if (!firm_.mayExchange(peer.user))
            reply(peer, "NORIGHT");
        else
            sendAnswer(peer, command.argument);
        return true;
    default: return true;
    }
}

bool Server::keepsLogin(Peer& peer) {
    if (firm_.admits(peer.user))
        return true;
    always("!! " + logTime() + " " + peer.name + " Přihlášení zrušeno " + peer.user);
    peer.user.clear();
    reply(peer, "LOGINERR");
    return false;
}

void Server::logIn(Peer& peer, const QString& password) {
    const QString address = peer.control->peerAddress();
    // While the name or the address is held back, the password is not even tried.
    if (const QString held = throttle_.refusal(peer.login, address); !held.isEmpty()) {
        ++peer.failedLogins;
        always("!! " + logTime() + " " + peer.name + " " + held);
        return reply(peer, "LOGINERR");
    }
    std::optional<QString> user = peer.login.isEmpty() ? std::nullopt : firm_.userOf(peer.login, password);
    if (!user || !firm_.admits(*user)) {
        ++peer.failedLogins;
        always("!! " + logTime() + " " + peer.name + " Přihlášení odmítnuto " + peer.login);
        // A right password is no guess, though its user is kept out.
        if (const QString hold = user ? QString() : throttle_.failed(peer.login, address); !hold.isEmpty())
            always("!! " + logTime() + " " + peer.name + " " + hold);
        return reply(peer, "LOGINERR");
    }
    throttle_.succeeded(peer.login);
    peer.user = *user;
    always("ii " + logTime() + " " + peer.name + " Přihlášen " + peer.user);
    reply(peer, "LOGINOK");
}

std::unique_ptr<Listener> Server::openDataPort(const Peer& peer) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto port = quint16(lowestDataPort + QRandomGenerator::global()->bounded(1000));
        auto listener = std::make_unique<Listener>(settings_.tls);
        if (port != peer.control->localPort() && listener->listen(port))
            return listener;
    }
    throw Error("Pro přenos dat není volný žádný port");
}

std::unique_ptr<Connection> Server::acceptFromPeer(Listener& listener, const Peer& peer, const char* mark) {
    std::unique_ptr<Connection> data = listener.accept(settings_.transferWaitMs);
    listener.close();
    if (!data)
        return nullptr;
    const QString stars(mark);
    always(stars + data->peerAddress() + stars + peer.control->peerAddress() + stars);
    // A data connection is taken only from the host that logged in on the control connection.
    if (data->peerAddress() != peer.control->peerAddress()) {
        data->close();
        return nullptr;
    }
    return data;
}

void Server::receiveMessage(Peer& peer, qint64 length) {
    std::unique_ptr<Listener> port = openDataPort(peer);
    const QString portText = PORTTOCHAR(port->port());
    always("ee 5 " + QString::number(port->port()) + " " + QString::number(peer.control->localPort()));
    peer.active = QDateTime::currentDateTime();
    detail(peer, " SENDPORT " + portText);
    reply(peer, "SENDPORT " + portText);

    std::unique_ptr<Connection> data = acceptFromPeer(*port, peer, "****");
    QByteArray packed;
    while (data && packed.size() < length) {
        const QByteArray piece = data->receive(settings_.transferWaitMs);
        if (piece.isEmpty())
            break;
        packed += piece;
        peer.active = QDateTime::currentDateTime();
    }
    if (data)
        data->close();
    qint64 passed = 0;
    std::optional<QString> message =
        packed.size() == length ? RozbalData(packed, settings_.longestMessage, &passed) : std::nullopt;
    if (!message || message->isEmpty()) {
        always("!! " + logTime() + " " + peer.name + " Zpráva odmítnuta, délka " +
               QString::number(packed.size()) +
               (passed ? ": rozbalená by přesáhla " + QString::number(passed) + " B" : QString()));
        return reply(peer, "SENDERR " + portText);
    }
    // The user may have been blocked while the message came.
    if (!keepsLogin(peer))
        return peer.control->close();
    detail(peer, " " + *message);

    QString reference;
    do
        reference = "O" + answerName();
    while (answers_.contains(reference) || fileExists(settings_.answerFolder + reference + ".XML"));
    makeFolder(settings_.answerFolder);
    firm_.process(peer.user, *message, settings_.answerFolder + reference + ".XML");
    answers_[reference] = peer.user;
    detail(peer, " SENDOK " + portText + " OUT=" + reference);
    reply(peer, "SENDOK " + portText + " OUT=" + reference);
}

void Server::sendAnswer(Peer& peer, const QString& reference) {
    QByteArray packed;
    const auto owner = answers_.find(reference.toUpper());
    // An answer goes once, and only to the user whose message it answers.
    if (owner != answers_.end() && owner->second == peer.user) {
        const QString file = settings_.answerFolder + owner->first + ".XML";
        if (fileExists(file)) {
            const QString answer = readText(file);
            removeFile(file);
            detail(peer, " " + answer);
            if (!answer.isEmpty())
                packed = ZabalData(answer);
        }
        answers_.erase(owner);
    }
    std::unique_ptr<Listener> port = openDataPort(peer);
    const QString portText = PORTTOCHAR(port->port());
    always("ee 6 " + QString::number(port->port()) + " " + QString::number(peer.control->localPort()));
    peer.active = QDateTime::currentDateTime();
    detail(peer, " RECIPORT " + portText + " " + lengthText(packed.size()));
    reply(peer, "RECIPORT " + portText + " " + lengthText(packed.size()));

    std::unique_ptr<Connection> data = acceptFromPeer(*port, peer, "**");
    QByteArray ready;
    while (data && !ready.toUpper().startsWith("START")) {
        const QByteArray piece = data->receive(settings_.transferWaitMs);
        if (piece.isEmpty())
            break;
        ready += piece;
    }
    if (data && ready.toUpper().startsWith("START")) {
        detail(peer, " Odesláno " + QString::number(packed.size()));
        peer.active = QDateTime::currentDateTime();
        data->send(packed, settings_.transferWaitMs);
        // The client closes the data connection once it holds the whole answer.
        for (int wait = 0; wait < settings_.transferWaitMs / 100 && data->connected(); ++wait)
            data->receive(100);
    }
    if (data)
        data->close();
    detail(peer, " RECIOK " + portText);
    reply(peer, "RECIOK " + portText);
}

void Server::reply(Peer& peer, const QString& text) {
    peer.control->send(encode(text), settings_.transferWaitMs);
}

void Server::removeIdle() {
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-idleSeconds);
    std::erase_if(peers_, [&](const auto& peer) {
        if (peer->active >= limit)
            return false;
        always("ii " + logTime() + " TIMEOUT " + peer->name);
        peer->control->close();
        return true;
    });
}

void Server::detail(const Peer& peer, const QString& text) {
    if (detailedLog())
        always("-> " + logTime() + " " + peer.name + text);
}

} // namespace

bool runServer(ServedFirm& firm, const ServerSettings& settings, bool& stop) {
    return Server(firm, settings, stop).run();
}

} // namespace tavelorn
