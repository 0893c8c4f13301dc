#include "exchange/transport/server.h"

#include "exchange/transport/exchange_log.h"
#include "exchange/transport/login_throttle.h"
#include "exchange/transport/payload.h"
#include "exchange/transport/server_counts.h"
#include "exchange/transport/wire.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/sockets/sockets.h"
#include "platform/values/code_page.h"
#include "platform/values/error.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace tavelorn {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int idleSeconds = 300;
constexpr int loginTries = 3;
constexpr int lowestDataPort = 10000;
constexpr qint64 memoryLimit = serverMemoryLimit;
/// A line that never ends is no command; it must not grow without bound.
constexpr qsizetype longestLine = 1024;
/// Bytes of a connection read ahead of its commands; beyond, TCP holds the client back.
constexpr qint64 readAhead = 16 * 1024;
/// Commands of one connection handled in one pass, so that a flood of them waits for the others' turn.
constexpr int commandsPerPass = 64;
/// Replies that a client has left unread; one that leaves more is dropped rather than waited for.
constexpr qint64 mostUnread = 64 * 1024;
/// Bytes of a data connection read ahead of the transfer.
constexpr qint64 dataReadAhead = 256 * 1024;
/// Data connections from the right host that may wait at once for their token to come.
constexpr std::size_t mostUntokened = 8;
/// Refused data connections of one transfer that are written into the log; the rest are only counted.
constexpr int loggedRefusals = 3;
/// How long a connection that is ending may still take to receive what was posted to it.
constexpr milliseconds endingWait{2000};
/// What a connection may write into the log before it logs in; and what all of them may write together, at
/// once and then a minute, so that connections opened anew and anew do not fill the disk either.
constexpr qsizetype strangerLogBytes = 4096;
constexpr double strangersLogBurst = 256 * 1024;
constexpr double strangersLogPerMinute = 64 * 1024;
/// The longest the loop waits for an event: the stop flag and the deadlines are looked at as often.
constexpr int longestWaitMs = 100;

/// Seven upper-case letters and digits, which is all that a RECI may name.
QString answerName() {
    static const QString alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name;
    for (int i = 0; i < 7; ++i)
        name += alphabet[QRandomGenerator::global()->bounded(int(alphabet.size()))];
    return name;
}

/// One upload or download: the data port listens for the connection that brings the transfer's token, which
/// then carries the payload in or the answer out, until it is done or its deadline passes.
struct Transfer {
    enum class Kind { Upload, Download };
    struct Untokened {
        std::unique_ptr<Connection> connection;
        QByteArray text;
    };

    Kind kind = Kind::Upload;
    std::unique_ptr<Listener> port; ///< until the data connection has come
    quint16 portNumber = 0;
    QByteArray token;
    std::vector<Untokened> untokened;
    int refusals = 0;
    std::unique_ptr<Connection> data;
    QByteArray bytes;  ///< an upload's payload as it comes; a download's packed answer
    qint64 length = 0; ///< the length that an upload announced
    QByteArray ready;  ///< what a download's client sent before START
    bool sending = false;
    qint64 unsent = 0;
    Clock::time_point deadline;

    QString portText() const { return PORTTOCHAR(portNumber); }
};

struct Peer {
    QString name;
    QString address;
    std::unique_ptr<Connection> control;
    QByteArray text;
    QString login; ///< the name given by USER, until PASS
    QString user;  ///< who logged in; empty before
    int failedLogins = 0;
    QDateTime active = QDateTime::currentDateTime();
    Clock::time_point loginDeadline;
    qsizetype logged = 0; ///< bytes of log entries before login
    bool ending = false;
    std::optional<Transfer> transfer;
};

class Server {
public:
    Server(ServedFirm& firm, const ServerSettings& settings, bool& stop)
        : firm_(firm), settings_(settings), stop_(stop), listener_(settings.tls),
          counts_(settings.mostConnections, settings.mostFromOneAddress) {}

    bool run();

private:
    void pass();
    void acceptPeers();
    bool mayTake(const QString& address) const;
    void serve(Peer& peer);
    void readCommands(Peer& peer);
    /// False when the peer is to be removed.
    bool resolve(Peer& peer, const QByteArray& line);
    /// False, with the user logged out and told, when the user may no longer be logged in.
    bool keepsLogin(Peer& peer);
    void logIn(Peer& peer, const QString& password);
    void receiveMessage(Peer& peer, qint64 length);
    void sendAnswer(Peer& peer, const QString& reference);
    std::unique_ptr<Listener> openDataPort(const Peer& peer);
    Transfer beginTransfer(Transfer::Kind kind, std::unique_ptr<Listener> port) const;
    void advance(Peer& peer);
    void takeDataConnection(Peer& peer, Transfer& transfer);
    bool upload(Peer& peer, Transfer& transfer);
    bool download(Peer& peer, Transfer& transfer);
    void storeMessage(Peer& peer, Transfer& transfer);
    void finish(Peer& peer);
    void reply(Peer& peer, const QString& text);
    void end(Peer& peer, bool flush);
    void removeEnded();
    void removeIdle();
    void closeAll();
    /// Writes the entry into the log, or before login only what the connection's share of the log holds.
    void note(Peer& peer, const QString& entry);
    /// Whether the strangers' common share of the log still holds the bytes, which it then gives.
    bool strangersMayWrite(qsizetype bytes);
    void detail(const Peer& peer, const QString& text);

    struct Ending {
        std::unique_ptr<Connection> connection;
        Clock::time_point until;
    };

    ServedFirm& firm_;
    const ServerSettings& settings_;
    bool& stop_;
    Listener listener_;
    std::vector<std::unique_ptr<Peer>> peers_;
    std::vector<Ending> ending_;
    /// Who may fetch each answer that waits.
    std::map<QString, QString> answers_;
    /// Whether work is left that the next pass does without waiting.
    bool pending_ = false;
    /// The refused connections and the strangers' entries left out, told as counts.
    ServerCounts counts_;
    double strangersLog_ = strangersLogBurst;
    Clock::time_point strangersLogAt_ = Clock::now();
    LoginThrottle& throttle_ = serverThrottle();
};

void always(const QString& text) {
    ZapisText("S", text);
}

Clock::time_point after(int ms) {
    return Clock::now() + milliseconds(ms);
}

/// The port chosen for a transfer, the control connection's own port and the data socket's own port, which
/// tell apart in the log a data socket that did not get the port it was given.
QString portsOf(const Peer& peer, const Transfer& transfer) {
    return QString::number(transfer.portNumber) + " " + QString::number(peer.control->localPort()) + " " +
           QString::number(transfer.port->port());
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
        Clock::time_point idleTest = Clock::now(), memoryTest = Clock::now();
        while (!stop_) {
            waitForSockets(pending_ ? 0 : longestWaitMs);
            pass();
            counts_.tell(false);
            if (const auto now = Clock::now(); now >= idleTest) {
                removeIdle();
                idleTest = now + seconds(10);
            }
            if (const auto now = Clock::now(); now >= memoryTest) {
                if (logMemory().toLongLong() > memoryLimit)
                    break;
                memoryTest = now + seconds(1);
            }
        }
        closeAll();
        counts_.tell(true);
    } catch (const std::exception& failure) {
        ZPRAC_COMM_ERROR(QString::fromUtf8(failure.what()), "datacomm");
        for (auto& peer : peers_)
            peer->control->abort();
        for (Ending& ending : ending_)
            ending.connection->abort();
    }
    listener_.close();
    always("ii " + logTime() + " Server ukončen " + logMemory());
    return true;
}

void Server::pass() {
    pending_ = false;
    acceptPeers();
    for (auto& peer : peers_)
        serve(*peer);
    removeEnded();
}

void Server::acceptPeers() {
    while (std::unique_ptr<Connection> control = listener_.take()) {
        const QString address = control->peerAddress();
        if (!mayTake(address)) {
            control->abort();
            counts_.refuse(address);
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->name = "con" + QString(address).remove('.').remove(':') + QString::number(control->peerPort());
        peer->address = address;
        peer->loginDeadline = after(settings_.loginWaitMs);
        note(*peer, "ii " + logTime() + " " + peer->name + " Na portu " +
                        QString::number(control->localPort()) + " spojení s " + address + " přes port " +
                        QString::number(control->peerPort()) + " " + logMemory());
        control->holdAtMost(readAhead);
        peer->control = std::move(control);
        peers_.push_back(std::move(peer));
    }
}

bool Server::mayTake(const QString& address) const {
    if (qsizetype(peers_.size() + ending_.size()) >= settings_.mostConnections)
        return false;
    return std::ranges::count_if(peers_, [&](const auto& peer) { return peer->address == address; }) <
           settings_.mostFromOneAddress;
}

void Server::serve(Peer& peer) {
    if (peer.ending)
        return;
    if (peer.user.isEmpty() && Clock::now() >= peer.loginDeadline) {
        note(peer, "ii " + logTime() + " " + peer.name + " Nepřihlásil se včas");
        return end(peer, false);
    }
    if (peer.control->queued() > mostUnread) {
        note(peer, "!! " + logTime() + " " + peer.name + " Nepřebírá odpovědi, spojení přerušeno");
        return end(peer, false);
    }
    if (peer.transfer) {
        advance(peer);
        // The commands that follow wait until the transfer is over, as the client itself does.
        if (peer.transfer)
            return;
    }
    readCommands(peer);
}

void Server::readCommands(Peer& peer) {
    peer.text += peer.control->take(readAhead - peer.text.size());
    for (int done = 0; !peer.ending && !peer.transfer && done < commandsPerPass; ++done) {
        std::optional<QByteArray> line = takeLine(peer.text);
        if (!line)
            break;
        if (!resolve(peer, *line))
            return end(peer, true);
    }
    if (peer.ending || peer.transfer)
        return;
    if (!peer.text.contains('\n') && peer.text.size() > longestLine)
        return end(peer, false);
    if (peer.text.contains('\n') || peer.control->hasArrived())
        pending_ = true;
}

bool Server::resolve(Peer& peer, const QByteArray& line) {
    const Command command = readCommand(line);
    // The password is never written to the log.
    const QString shown = command.kind == Command::Kind::Password ? QString("PASS ***") : decode(line);
    note(peer, "<- " + logTime() + " conw " + shown);
    // The command once more, only for those logged in: before, it would double what a stranger writes.
    if (!peer.user.isEmpty())
        note(peer, "ee " + shown);

    switch (command.kind) {
    case Command::Kind::Quit: note(peer, "ii QUIT " + peer.name); return false;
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
    const QString address = peer.address;
    // While the name or the address is held back, the password is not even tried.
    if (const QString held = throttle_.refusal(peer.login, address); !held.isEmpty()) {
        ++peer.failedLogins;
        note(peer, "!! " + logTime() + " " + peer.name + " " + held);
        return reply(peer, "LOGINERR");
    }
    std::optional<QString> user = peer.login.isEmpty() ? std::nullopt : firm_.userOf(peer.login, password);
    if (!user || !firm_.admits(*user)) {
        ++peer.failedLogins;
        note(peer, "!! " + logTime() + " " + peer.name + " Přihlášení odmítnuto " + peer.login);
        // A right password is no guess, though its user is kept out.
        if (const QString hold = user ? QString() : throttle_.failed(peer.login, address); !hold.isEmpty())
            note(peer, "!! " + logTime() + " " + peer.name + " " + hold);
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
    // Also when the system has no descriptor left: this transfer is refused, the others go on.
    always("!! " + logTime() + " " + peer.name + " Pro přenos dat není volný žádný port");
    return nullptr;
}

Transfer Server::beginTransfer(Transfer::Kind kind, std::unique_ptr<Listener> port) const {
    Transfer transfer;
    transfer.kind = kind;
    transfer.portNumber = port->port();
    transfer.port = std::move(port);
    transfer.token = dataToken();
    transfer.deadline = after(settings_.transferWaitMs);
    return transfer;
}

void Server::receiveMessage(Peer& peer, qint64 length) {
    std::unique_ptr<Listener> port = openDataPort(peer);
    if (!port)
        return reply(peer, "SENDERR");
    Transfer transfer = beginTransfer(Transfer::Kind::Upload, std::move(port));
    transfer.length = length;
    always("ee 5 " + portsOf(peer, transfer));
    peer.active = QDateTime::currentDateTime();
    // The token is for the client alone; the log shows the port.
    detail(peer, "  SENDPORT " + transfer.portText());
    reply(peer, dataPortReply("SENDPORT", transfer.portNumber, transfer.token));
    peer.transfer = std::move(transfer);
}

void Server::sendAnswer(Peer& peer, const QString& reference) {
    // The port first: an answer that cannot go now waits for the next fetch.
    std::unique_ptr<Listener> port = openDataPort(peer);
    if (!port)
        return reply(peer, "RECIERR");
    Transfer transfer = beginTransfer(Transfer::Kind::Download, std::move(port));
    const auto owner = answers_.find(reference.toUpper());
    // An answer goes once, and only to the user whose message it answers.
    if (owner != answers_.end() && owner->second == peer.user) {
        const QString file = settings_.answerFolder + owner->first + ".XML";
        if (fileExists(file)) {
            const QString answer = readText(file);
            removeFile(file);
            detail(peer, " " + answer);
            if (!answer.isEmpty())
                transfer.bytes = ZabalData(answer);
        }
        answers_.erase(owner);
    }
    always("ee 6 " + portsOf(peer, transfer));
    peer.active = QDateTime::currentDateTime();
    detail(peer, " RECIPORT " + transfer.portText() + " " + lengthText(transfer.bytes.size()));
    reply(peer, dataPortReply("RECIPORT", transfer.portNumber, transfer.token, transfer.bytes.size()));
    peer.transfer = std::move(transfer);
}

void Server::advance(Peer& peer) {
    Transfer& transfer = *peer.transfer;
    if (transfer.port)
        takeDataConnection(peer, transfer);
    if (transfer.data &&
        (transfer.kind == Transfer::Kind::Upload ? upload(peer, transfer) : download(peer, transfer)))
        return finish(peer);
    if (Clock::now() >= transfer.deadline)
        finish(peer);
}

void Server::takeDataConnection(Peer& peer, Transfer& transfer) {
    const auto refused = [&](const QString& address, const QString& why) {
        if (transfer.refusals++ < loggedRefusals)
            always("!! " + logTime() + " " + peer.name + " Datové spojení z " + address +
                   " odmítnuto: " + why);
    };
    while (std::unique_ptr<Connection> connection = transfer.port->take()) {
        // Only the host that logged in on the control connection may connect.
        if (const QString address = connection->peerAddress(); address != peer.address) {
            refused(address, "jiná adresa než " + peer.address);
            connection->abort();
            continue;
        }
        connection->holdAtMost(dataReadAhead);
        if (transfer.untokened.size() >= mostUntokened) {
            transfer.untokened.front().connection->abort();
            transfer.untokened.erase(transfer.untokened.begin());
        }
        transfer.untokened.push_back({std::move(connection), {}});
    }
    // And of its connections only the one that brings the token: another program on the same host, or
    // behind the same address, gets nothing of this login's transfer.
    for (auto untokened = transfer.untokened.begin(); untokened != transfer.untokened.end();) {
        Connection& connection = *untokened->connection;
        // Judged whole once a line, or as much as the token's line, has come: never by its first bytes, which
        // would let a program guess it a digit at a time.
        const qsizetype tokenLine = transfer.token.size() + 2;
        untokened->text += connection.take(tokenLine - untokened->text.size());
        const std::optional<QByteArray> line = takeLine(untokened->text);
        if (line && isToken(*line, transfer.token)) {
            const QString stars(transfer.kind == Transfer::Kind::Upload ? "****" : "**");
            always(stars + connection.peerAddress() + stars + peer.address + stars);
            transfer.data = std::move(untokened->connection);
            (transfer.kind == Transfer::Kind::Upload ? transfer.bytes : transfer.ready) = untokened->text;
            break;
        }
        if (line || untokened->text.size() >= tokenLine || connection.closed()) {
            if (line || untokened->text.size() >= tokenLine)
                refused(peer.address, "nepřineslo klíč přenosu");
            connection.abort();
            untokened = transfer.untokened.erase(untokened);
        } else {
            ++untokened;
        }
    }
    if (!transfer.data)
        return;
    for (Transfer::Untokened& other : transfer.untokened)
        if (other.connection)
            other.connection->abort();
    transfer.untokened.clear();
    transfer.port.reset();
    transfer.deadline = after(settings_.transferWaitMs);
    peer.active = QDateTime::currentDateTime();
}

bool Server::upload(Peer& peer, Transfer& transfer) {
    if (const QByteArray piece = transfer.data->take(transfer.length - transfer.bytes.size());
        !piece.isEmpty()) {
        transfer.bytes += piece;
        transfer.deadline = after(settings_.transferWaitMs);
        peer.active = QDateTime::currentDateTime();
    }
    return transfer.bytes.size() >= transfer.length ||
           (transfer.data->closed() && !transfer.data->hasArrived());
}

bool Server::download(Peer& peer, Transfer& transfer) {
    if (!transfer.sending) {
        transfer.ready += transfer.data->take(16 - transfer.ready.size());
        if (!transfer.ready.toUpper().startsWith("START"))
            return transfer.ready.size() >= 16 || (transfer.data->closed() && !transfer.data->hasArrived());
        detail(peer, " Odesláno " + QString::number(transfer.bytes.size()));
        transfer.data->post(transfer.bytes);
        transfer.sending = true;
        transfer.unsent = transfer.data->queued();
        transfer.deadline = after(settings_.transferWaitMs);
        peer.active = QDateTime::currentDateTime();
    }
    // The client closes the data connection once it holds the whole answer; one that takes nothing more of it
    // is left when the deadline passes.
    if (const qint64 unsent = transfer.data->queued(); unsent < transfer.unsent) {
        transfer.unsent = unsent;
        transfer.deadline = after(settings_.transferWaitMs);
        peer.active = QDateTime::currentDateTime();
    }
    transfer.data->take(dataReadAhead);
    return transfer.data->closed();
}

void Server::finish(Peer& peer) {
    Transfer transfer = std::move(*peer.transfer);
    peer.transfer.reset();
    if (transfer.port)
        transfer.port->close();
    for (Transfer::Untokened& untokened : transfer.untokened)
        untokened.connection->abort();
    if (transfer.data)
        transfer.data->abort();
    if (transfer.kind == Transfer::Kind::Upload)
        return storeMessage(peer, transfer);
    detail(peer, " RECIOK " + transfer.portText());
    reply(peer, "RECIOK " + transfer.portText());
}

void Server::storeMessage(Peer& peer, Transfer& transfer) {
    const QString portText = transfer.portText();
    qint64 passed = 0;
    std::optional<QString> message = transfer.bytes.size() == transfer.length
                                         ? RozbalData(transfer.bytes, settings_.longestMessage, &passed)
                                         : std::nullopt;
    if (!message || message->isEmpty()) {
        always("!! " + logTime() + " " + peer.name + " Zpráva odmítnuta, délka " +
               QString::number(transfer.bytes.size()) +
               (passed ? ": rozbalená by přesáhla " + QString::number(passed) + " B" : QString()));
        return reply(peer, "SENDERR " + portText);
    }
    // The user may have been blocked while the message came.
    if (!keepsLogin(peer))
        return end(peer, true);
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

void Server::reply(Peer& peer, const QString& text) {
    // Queued: the loop goes on while it goes out, and a client that does not read is dropped (`serve`).
    peer.control->post(encode(text));
}

void Server::end(Peer& peer, bool flush) {
    if (flush)
        peer.control->closeSoon();
    else
        peer.control->abort();
    peer.ending = true;
}

void Server::removeEnded() {
    const auto gone = [](const Peer& peer) {
        return peer.control->closed() && !peer.control->hasArrived() && !peer.text.contains('\n');
    };
    std::erase_if(peers_, [&](auto& peer) {
        if (!peer->ending && !gone(*peer))
            return false;
        note(*peer, "ii " + logTime() + " " + peer->name + " Spojení ukončeno " + logMemory());
        if (!peer->control->closed())
            ending_.push_back({std::move(peer->control), Clock::now() + endingWait});
        return true;
    });
    std::erase_if(ending_, [](Ending& ending) {
        if (!ending.connection->closed() && Clock::now() < ending.until)
            return false;
        ending.connection->abort();
        return true;
    });
}

void Server::removeIdle() {
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-idleSeconds);
    for (auto& peer : peers_) {
        if (peer->ending || peer->active >= limit)
            continue;
        note(*peer, "ii " + logTime() + " TIMEOUT " + peer->name);
        end(*peer, false);
    }
}

void Server::closeAll() {
    // The last replies, STOPOK among them, still go out, for a moment.
    for (auto& peer : peers_)
        if (!peer->ending)
            end(*peer, true);
    removeEnded();
    const auto until = Clock::now() + endingWait;
    while (!ending_.empty() && Clock::now() < until) {
        waitForSockets(10);
        removeEnded();
    }
    for (Ending& ending : ending_)
        ending.connection->abort();
    ending_.clear();
}

void Server::note(Peer& peer, const QString& entry) {
    if (!peer.user.isEmpty())
        return always(entry);
    if (peer.logged > strangerLogBytes)
        return;
    peer.logged += entry.size() + 2;
    const QString written =
        peer.logged <= strangerLogBytes
            ? entry
            : "!! " + logTime() + " " + peer.name + " Další záznamy spojení před přihlášením vynechány";
    if (strangersMayWrite(written.size() + 2))
        always(written);
}

bool Server::strangersMayWrite(qsizetype bytes) {
    const auto now = Clock::now();
    strangersLog_ = std::min(strangersLogBurst,
                             strangersLog_ + std::chrono::duration<double>(now - strangersLogAt_).count() *
                                                 strangersLogPerMinute / 60);
    strangersLogAt_ = now;
    if (strangersLog_ < double(bytes)) {
        counts_.leaveOut();
        return false;
    }
    strangersLog_ -= double(bytes);
    return true;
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
