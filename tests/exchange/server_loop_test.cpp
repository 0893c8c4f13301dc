// The exchange server's loop against clients that would hold it up or wear it out: strangers that hold
// connections or talk without end, a user who trickles an upload, leaves a data port unconnected or never
// reads, and programs on the user's host that would take her data connection.

#include "exchange/transport/payload.h"
#include "exchange/transport/server.h"
#include "exchange/transport/wire.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/sockets/sockets.h"
#include "platform/values/code_page.h"
#include "support/scripted_prompter.h"
#include "support/socket_relay.h"
#include "support/temporary_folder.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace tavelorn {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// Lets in anybody whose password is "heslo", to exchange; Adam may stop the server. A message is answered
/// with itself, "VELKA" with some twelve megabytes that pack to more than any socket holds.
class EchoFirm : public ServedFirm {
public:
    std::optional<QString> userOf(const QString& name, const QString& password) override {
        return password == u"heslo" ? std::optional(name) : std::nullopt;
    }
    bool admits(const QString&) override { return true; }
    bool mayExchange(const QString&) override { return true; }
    bool mayStop(const QString& user) override { return user == u"ADAM"; }
    void process(const QString& user, const QString& message, const QString& answerFile) override {
        {
            const std::lock_guard lock(mutex_);
            processed_ << user + ": " + message;
        }
        writeText(answerFile, message == u"VELKA" ? longAnswer() : message);
    }
    QStringList processed() {
        const std::lock_guard lock(mutex_);
        return processed_;
    }

private:
    static QString longAnswer() {
        static const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";
        QString text(12 << 20, ' ');
        for (QChar& c : text)
            c = alphabet[QRandomGenerator::global()->bounded(64)];
        return text;
    }

    std::mutex mutex_;
    QStringList processed_;
};

/// A connection to the server from one of the loopback's addresses, or null when it is not taken.
std::unique_ptr<Connection> connectFrom(quint16 port, const QString& address = "127.0.0.1") {
    auto socket = std::make_unique<QTcpSocket>();
    if (!socket->bind(QHostAddress(address)))
        return nullptr;
    socket->connectToHost("127.0.0.1", port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    return std::make_unique<Connection>(std::move(socket));
}

QString ask(Connection& connection, const QString& line, int waitMs = 5000) {
    connection.send(encode(line + "\r\n"), 1000);
    return decode(connection.receive(waitMs));
}

/// Whether the server ends the connection within the time.
bool endedBy(Connection& connection, std::chrono::milliseconds wait) {
    QElapsedTimer timer;
    timer.start();
    while (connection.connected() && timer.elapsed() < wait.count())
        connection.receive(20);
    return !connection.connected();
}

std::unique_ptr<Connection> loggedIn(quint16 port, const QString& name, const QString& from = "127.0.0.1") {
    std::unique_ptr<Connection> control = connectFrom(port, from);
    if (!control)
        return nullptr;
    control->send(encode("USER " + name + "\r\n"), 1000);
    return ask(*control, "PASS heslo") == u"LOGINOK" ? std::move(control) : nullptr;
}

/// The data connection of the port that the reply names, which brings the token first.
std::unique_ptr<Connection> dataConnection(const DataPort& port) {
    std::unique_ptr<Connection> data = Connection::open("127.0.0.1", port.port, 5000);
    if (data)
        data->send(port.token + "\r\n", 1000);
    return data;
}

/// The data port of a SEND of that many bytes, announced on the control connection; nothing without SENDPORT.
std::optional<DataPort> announce(Connection& control, qint64 length) {
    return readDataPort(ask(control, "SEND " + lengthText(length)), "SENDPORT");
}

/// The data connection of a SEND of these bytes, its token sent; null when there is none.
std::unique_ptr<Connection> uploadConnection(Connection& control, const QByteArray& packed) {
    const std::optional<DataPort> port = announce(control, packed.size());
    return port ? dataConnection(*port) : nullptr;
}

/// Sends the message and fetches its answer, as our client does: the answer, or what went wrong.
QString exchange(Connection& control, const QString& message) {
    const QByteArray packed = ZabalData(message);
    const QString sendPort = ask(control, "SEND " + lengthText(packed.size()));
    const std::optional<DataPort> upload = readDataPort(sendPort, "SENDPORT");
    if (!upload)
        return "no SENDPORT but " + sendPort;
    std::unique_ptr<Connection> data = dataConnection(*upload);
    if (!data)
        return "no data connection";
    data->send(packed, 1000);
    data->close();
    const QString stored = decode(control.receive(5000));
    if (!stored.startsWith("SENDOK"))
        return "no SENDOK but " + stored;
    const QString reciPort = ask(control, "RECI " + stored.mid(stored.indexOf("OUT=") + 4, 8));
    const std::optional<DataPort> download = readDataPort(reciPort, "RECIPORT");
    if (!download)
        return "no RECIPORT but " + reciPort;
    if (!(data = dataConnection(*download)))
        return "no data connection";
    data->send("START\r\n", 1000);
    QByteArray answer;
    for (int wait = 0; wait < 100 && answer.size() < download->length && data->connected(); ++wait)
        answer += data->receive(50);
    data->close();
    if (const QString done = decode(control.receive(5000)); !done.startsWith("RECIOK"))
        return "no RECIOK but " + done;
    return RozbalData(answer).value_or("a damaged answer");
}

/// The server loop in a thread of its own, with the settings of the test, in a folder of its own.
class ServerLoop : public Test {
protected:
    ~ServerLoop() override {
        if (!server_.joinable())
            return;
        std::unique_ptr<Connection> adam = loggedIn(port_, "ADAM");
        if (!adam || ask(*adam, "STOP_SERVER") != u"STOPOK")
            stop_ = true;
        server_.join();
    }

    /// On a port that another program may have taken since it was found free, or else on another.
    void start(ServerSettings settings) {
        settings.answerFolder = "TCPCOMM/";
        for (int attempt = 0; attempt < 5; ++attempt) {
            settings.port = port_ = freeLoopbackPort();
            settings_ = settings;
            refused_ = false;
            server_ = std::thread([this] { refused_ = !runServer(firm_, settings_, stop_); });
            while (!refused_ && !(fileExists("SRV.TXT") && readText("SRV.TXT").contains("Spojení ")))
                QThread::msleep(10);
            if (!refused_)
                return;
            server_.join();
        }
        FAIL() << "no port to listen on";
    }

    /// Lets a new user in and answers her message, each within the wait of a reply: a server held up by
    /// another client, which holds it for as long as the test lets it, would do neither.
    void answers(const QString& name) {
        std::unique_ptr<Connection> control = loggedIn(port_, name);
        EXPECT_TRUE(control) << name.toStdString() << " is let in";
        if (control) {
            EXPECT_EQ(exchange(*control, "<ODPOVEZ/>"), "<ODPOVEZ/>");
        }
    }

    const Desktop desktop; // the loops of the sockets need the application
    const ScriptedPrompter script;
    TemporaryFolder folder_;
    quint16 port_ = 0;
    EchoFirm firm_;
    ServerSettings settings_;
    bool stop_ = false;
    std::atomic<bool> refused_ = false;
    std::thread server_;
};

TEST_F(ServerLoop, StrangersGetTheirShareOfConnectionsAndAShortTimeToLogIn) {
    start({.mostConnections = 8, .mostFromOneAddress = 3, .loginWaitMs = 3000});
    std::unique_ptr<Connection> eva = loggedIn(port_, "EVA");
    ASSERT_TRUE(eva) << (fileExists("SRV.TXT") ? readText("SRV.TXT").toStdString() : "no log");
    // Eva holds one of the eight; each address may hold three, and the last comer gets what is left.
    std::map<QString, std::vector<std::unique_ptr<Connection>>> strangers;
    for (const auto& [address, count] : {std::pair{"127.0.0.2", 5}, {"127.0.0.3", 3}, {"127.0.0.4", 3}})
        for (int i = 0; i < count; ++i) {
            strangers[address].push_back(connectFrom(port_, address));
            ASSERT_TRUE(strangers[address].back()) << "the system takes every connection";
            QThread::msleep(20);
        }
    const std::map<QString, int> held{{"127.0.0.2", 3}, {"127.0.0.3", 3}, {"127.0.0.4", 1}};
    for (const auto& [address, connections] : strangers) {
        const auto kept = std::ranges::count_if(connections, [](auto& c) { return !endedBy(*c, 300ms); });
        EXPECT_EQ(kept, held.at(address)) << address.toStdString();
    }
    EXPECT_FALSE(loggedIn(port_, "ADAM", "127.0.0.5")) << "nobody new while all are held";
    EXPECT_EQ(exchange(*eva, "<A/>"), "<A/>") << "those logged in are served all the same";
    EXPECT_THAT(readText("SRV.TXT").toStdString(),
                HasSubstr("Odmítnuto nových spojení: 1, naposledy z 127.0.0.2"))
        << "the first refusal is told, the next ones counted";

    // Once their time to log in has passed, the strangers are gone and make room.
    for (const auto& [address, connections] : strangers)
        for (const auto& connection : connections)
            EXPECT_TRUE(endedBy(*connection, 5s)) << address.toStdString();
    std::unique_ptr<Connection> adam = loggedIn(port_, "ADAM", "127.0.0.5");
    ASSERT_TRUE(adam);
    EXPECT_EQ(exchange(*eva, "<B/>"), "<B/>");

    // The four refused after the first are told as the server stops, though nobody was refused after them.
    EXPECT_EQ(ask(*adam, "STOP_SERVER"), "STOPOK");
    server_.join();
    EXPECT_THAT(readText("SRV.TXT").toStdString(),
                HasSubstr("Odmítnuto nových spojení: 4, naposledy z 127.0.0.5"));
}

TEST_F(ServerLoop, NoClientHoldsUpTheOthers) {
    start({.transferWaitMs = 20'000, .loginWaitMs = 60'000});
    struct Case {
        const char* what;
        /// Holds the server up as long as `held` is set, in a thread of its own; sets `holding` once it does.
        std::function<void(std::atomic<bool>& holding, const std::atomic<bool>& held)> stall;
    };
    const std::vector<Case> cases{
        {"a user who trickles an upload",
         [this](auto& holding, const auto& held) {
             std::unique_ptr<Connection> eva = loggedIn(port_, "EVA");
             const QByteArray packed = ZabalData("<POMALU/>");
             std::unique_ptr<Connection> data = uploadConnection(*eva, packed);
             ASSERT_TRUE(data);
             for (const char byte : packed) {
                 data->send(QByteArray(1, byte), 1000);
                 holding = true;
                 QThread::msleep(100);
             }
             while (held)
                 QThread::msleep(10);
             EXPECT_THAT(decode(eva->receive(5000)).toStdString(), StartsWith("SENDOK"))
                 << "the trickle is taken whole";
         }},
        {"a user whose data port is never connected",
         [this](auto& holding, const auto& held) {
             std::unique_ptr<Connection> eva = loggedIn(port_, "EVA");
             EXPECT_TRUE(announce(*eva, 100));
             holding = true;
             while (held)
                 QThread::msleep(10);
         }},
        {"a user who never reads an answer",
         [this](auto& holding, const auto& held) {
             std::unique_ptr<Connection> eva = loggedIn(port_, "EVA");
             const QByteArray packed = ZabalData("VELKA");
             std::unique_ptr<Connection> sending = uploadConnection(*eva, packed);
             ASSERT_TRUE(sending);
             sending->send(packed, 1000);
             const QString stored = decode(eva->receive(20'000));
             ASSERT_THAT(stored.toStdString(), StartsWith("SENDOK"));
             const auto download = readDataPort(
                 ask(*eva, "RECI " + stored.mid(stored.indexOf("OUT=") + 4, 8), 20'000), "RECIPORT");
             ASSERT_TRUE(download);
             std::unique_ptr<Connection> data = dataConnection(*download);
             ASSERT_TRUE(data);
             data->send("START\r\n", 1000);
             QThread::msleep(300);
             holding = true;
             while (held)
                 QThread::msleep(10);
         }},
        {"a client who never reads its replies",
         [this](auto& holding, const auto& held) {
             std::unique_ptr<Connection> stranger = connectFrom(port_);
             stranger->holdAtMost(1024); // what it reads while it waits to send stays in the system
             QByteArray flood;
             for (int i = 0; i < 4096; ++i)
                 flood += "SEND          1\r\n";
             qint64 sent = 0;
             QElapsedTimer flooding;
             flooding.start();
             while (flooding.elapsed() < 60'000 && stranger->send(flood, 2000)) {
                 sent += flood.size();
                 holding = holding || sent > (1 << 20);
             }
             holding = true;
             EXPECT_FALSE(stranger->connected()) << "it is dropped rather than waited for";
             while (held)
                 QThread::msleep(10);
         }},
    };
    for (const Case& c : cases) {
        std::atomic<bool> holding = false, held = true;
        std::thread staller([&] { c.stall(holding, held); });
        for (int wait = 0; wait < 2000 && !holding; ++wait)
            QThread::msleep(10);
        EXPECT_TRUE(holding) << c.what;
        SCOPED_TRACE(c.what);
        answers("ADAM");
        held = false;
        staller.join();
    }
}

TEST_F(ServerLoop, ADataConnectionIsTakenOnlyWithItsToken) {
    start({});
    std::unique_ptr<Connection> eva = loggedIn(port_, "EVA");
    ASSERT_TRUE(eva);
    const QByteArray foreign =
        ZabalData("<CIZI TEXT=\"" + QString::number(QRandomGenerator::global()->generate64()) +
                  QString::number(QRandomGenerator::global()->generate64()) + "\"/>");
    const QByteArray own = ZabalData("<EVINA/>");
    struct Case {
        const char* what;
        QString from;
        std::function<QByteArray(const DataPort&)> first;
    };
    const std::vector<Case> cases{
        {"a program on her host that sends at once", "127.0.0.1", [&](const DataPort&) { return foreign; }},
        {"one with another token", "127.0.0.1",
         [&](const DataPort&) { return QByteArray(32, 'A') + "\r\n" + foreign; }},
        {"one with her token from another address", "127.0.0.2",
         [&](const DataPort& port) { return port.token + "\r\n" + foreign; }},
    };
    for (const Case& c : cases) {
        const std::optional<DataPort> port = announce(*eva, own.size());
        ASSERT_TRUE(port) << c.what;
        auto socket = std::make_unique<QTcpSocket>();
        socket->bind(QHostAddress(c.from));
        socket->connectToHost("127.0.0.1", port->port);
        ASSERT_TRUE(socket->waitForConnected(5000)) << c.what;
        Connection other(std::move(socket));
        other.send(c.first(*port), 1000);
        EXPECT_TRUE(endedBy(other, 5s)) << c.what << " is dropped";
        EXPECT_EQ(decode(eva->receive(300)), "") << c.what << ": the server waits on for hers";
        std::unique_ptr<Connection> data = dataConnection(*port);
        ASSERT_TRUE(data) << c.what;
        data->send(own, 1000);
        data->close();
        EXPECT_THAT(decode(eva->receive(5000)).toStdString(), StartsWith("SENDOK")) << c.what;
    }
    EXPECT_THAT(firm_.processed(), Each(Eq("EVA: <EVINA/>")));
    EXPECT_THAT(firm_.processed(), SizeIs(3));

    // Her answer, too, goes only over the connection that brings its token.
    ASSERT_EQ(exchange(*eva, "<ODPOVED/>"), "<ODPOVED/>");
    const QByteArray packed = ZabalData("<TAJNA/>");
    std::unique_ptr<Connection> data = uploadConnection(*eva, packed);
    ASSERT_TRUE(data);
    data->send(packed, 1000);
    const QString stored = decode(eva->receive(5000));
    const auto download =
        readDataPort(ask(*eva, "RECI " + stored.mid(stored.indexOf("OUT=") + 4, 8)), "RECIPORT");
    ASSERT_TRUE(download);
    std::unique_ptr<Connection> first = Connection::open("127.0.0.1", download->port, 5000);
    ASSERT_TRUE(first);
    first->send("START\r\n", 1000);
    QByteArray taken;
    while (first->connected())
        taken += first->receive(50);
    EXPECT_EQ(taken, "") << "a program that only says START gets nothing";
    std::unique_ptr<Connection> hers = dataConnection(*download);
    ASSERT_TRUE(hers);
    hers->send("START\r\n", 1000);
    QByteArray answer;
    for (int wait = 0; wait < 100 && answer.size() < download->length; ++wait)
        answer += hers->receive(50);
    EXPECT_EQ(RozbalData(answer), "<TAJNA/>");
}

TEST_F(ServerLoop, WhatStrangersWriteIntoTheLogIsBounded) {
    start({.loginWaitMs = 60'000});
    const qint64 before = fileSize("SRV.TXT");
    std::vector<std::unique_ptr<Connection>> strangers;
    constexpr int talking = 10, silent = 5;
    const QByteArray garbage = QByteArray(100, 'x') + "\r\n";
    for (int i = 0; i < talking + silent; ++i) {
        strangers.push_back(connectFrom(port_));
        ASSERT_TRUE(strangers.back());
        if (i < talking)
            for (int line = 0; line < 200; ++line)
                strangers.back()->send(garbage, 1000);
    }
    std::unique_ptr<Connection> eva = loggedIn(port_, "EVA");
    ASSERT_TRUE(eva);
    EXPECT_EQ(ask(*eva, "STOP_SERVER"), "NORIGHT");
    strangers.clear();
    QThread::msleep(500);
    const QString log = readText("SRV.TXT");
    // Each stranger writes no more than its share, and a line that tells the rest is left out.
    constexpr qint64 share = 4096 + 200;
    EXPECT_LE(fileSize("SRV.TXT") - before, (talking + silent + 1) * share);
    EXPECT_EQ(log.count("Další záznamy spojení před přihlášením vynechány"), talking);
    EXPECT_EQ(log.count("ee " + QString(100, 'x')), 0) << "before login a line is not written twice";
    EXPECT_THAT(log.toStdString(), HasSubstr("ee STOP_SERVER")) << "after login it is, as before";

    // Connections opened anew and anew share some 256 kB, and a little more each minute.
    QElapsedTimer cycling;
    cycling.start();
    for (int i = 0; i < 150; ++i) {
        std::unique_ptr<Connection> stranger = connectFrom(port_);
        ASSERT_TRUE(stranger);
        for (int line = 0; line < 50; ++line)
            stranger->send(garbage, 1000);
        stranger->send("QUIT\r\n", 1000);
        EXPECT_TRUE(endedBy(*stranger, 5s));
    }
    EXPECT_LE(fileSize("SRV.TXT") - before,
              256 * 1024 + 64 * 1024 * (cycling.elapsed() / 60'000 + 1) + 2 * share);
    // The share ran out among these connections, and the count of what was left out is told once a minute at
    // most, the first at once, although no stranger writes after the last one. The server's loop writes it
    // as it goes round, which on a busy machine may come a little after the client has seen its end.
    const QString leftOut = "Vynecháno záznamů spojení před přihlášením: ";
    QElapsedTimer told;
    told.start();
    while (!readText("SRV.TXT").contains(leftOut) && told.elapsed() < 10'000)
        QThread::msleep(50);
    const QString cycled = readText("SRV.TXT");
    EXPECT_THAT(cycled.toStdString(), HasSubstr(leftOut.toStdString()));
    EXPECT_LE(cycled.count(leftOut), cycling.elapsed() / 60'000 + 1);
}

} // namespace
} // namespace tavelorn
