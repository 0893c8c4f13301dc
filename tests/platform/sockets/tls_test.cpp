/*
 * Runs real connections over the loopback address to check encryption, the trust a client puts in
 * a server, and what happens when only one side uses TLS. In most tests an EchoServer answers in
 * its own thread while the test is the client; the test of several listeners turns this round. An
 * identity or a trust that is given turns TLS on for its side, and leaving it out means plain
 * bytes. A test closes its client before asking the server what it read, since that call waits for
 * the server's thread to end.
 */
#include "platform/sockets/sockets.h"
#include "support/socket_relay.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace tavelorn {
namespace {

using namespace testing;

/// The program has its application before it opens a socket; the TLS back end is loaded for it.
class WithApplication : public Environment {
public:
    // Runs once before the first test, and TearDown once after the last.
    void SetUp() override { application_ = std::make_unique<QCoreApplication>(count_, arguments_); }
    void TearDown() override { application_.reset(); }

private:
    // QCoreApplication keeps references to the argument count and array, so they are members that
    // outlive it and not locals of SetUp. The name takes 13 characters and a closing zero, and the
    // array ends with a null pointer.
    int count_ = 1;
    char name_[14] = "sockets_tests";
    char* arguments_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};
// Registered while statics are initialised, before the tests start; the framework takes ownership,
// so nothing here deletes it.
[[maybe_unused]] Environment* const application = AddGlobalTestEnvironment(new WithApplication);

const QByteArray secret = "PASS Žlutý kůň 4711";

/// A server in a thread of its own that takes one connection, answers its first line with "OK " and the line,
/// and tells what it read.
class EchoServer {
public:
    // Returns once the listener has its port, so a client can connect straight away. The listener
    // is created and used wholly in the server's thread.
    explicit EchoServer(std::optional<TlsIdentity> identity) {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        thread_ = std::thread([this, identity, &listening] {
            Listener listener(identity);
            listener.listen(0, true);
            listening.set_value(listener.port());
            std::unique_ptr<Connection> peer = listener.accept(10'000);
            // Gathers pieces until a line end has come, for at most 100 waits of 50 ms. A peer
            // that never connects leaves read_ empty.
            for (int wait = 0; peer && peer->connected() && !read_.endsWith('\n') && wait < 100; ++wait)
                read_ += peer->receive(50);
            if (peer && read_.endsWith('\n')) {
                peer->send("OK " + read_, 5000);
                // Holds the connection open until the client leaves, for about 5 seconds at most,
                // since the peer is destroyed when the thread ends.
                for (int wait = 0; wait < 100 && peer->connected(); ++wait)
                    peer->receive(50);
            }
        });
        port_ = port.get();
    }
    // A thread that is still joinable when destroyed would end the program.
    ~EchoServer() { join(); }
    quint16 port() const { return port_; }
    /// What came in once the peer has gone.
    QByteArray read() {
        // The server's thread writes read_ without a lock, so it may be read only after that
        // thread has ended.
        join();
        return read_;
    }

private:
    void join() {
        // The check lets read() and then the destructor both come here.
        if (thread_.joinable())
            thread_.join();
    }
    QByteArray read_;
    quint16 port_ = 0;
    std::thread thread_;
};

// Sends a line and collects the reply for up to about 5 seconds. With no full line by then it
// gives what has arrived, which may be nothing.
QByteArray answerTo(Connection& connection, const QByteArray& line) {
    connection.send(line, 5000);
    QByteArray answer;
    for (int wait = 0; wait < 100 && !answer.endsWith('\n'); ++wait)
        answer += connection.receive(50);
    return answer;
}

// Shared by the tests, and made during static initialisation, before SetUp has created the
// application.
const TlsIdentity identity = makeTlsIdentity("server");

TEST(Tls, WhatCrossesTheWayCannotBeReadThereAndPlainCanBe) {
    for (const bool encrypted : {true, false}) {
        EchoServer server(encrypted ? std::optional(identity) : std::nullopt);
        SocketRelay relay(server.port());
        QString failure;
        // No trust at all opens a plain connection. This differs from an empty TlsTrust, which
        // still asks for TLS.
        const std::optional<TlsTrust> trust =
            encrypted ? std::optional(TlsTrust{{fingerprintOf(identity.certificate)}, {}}) : std::nullopt;
        std::unique_ptr<Connection> client =
            Connection::open("127.0.0.1", relay.port(), 5000, trust, failure);
        ASSERT_TRUE(client) << failure.toStdString();
        EXPECT_EQ(answerTo(*client, secret + "\r\n"), "OK " + secret + "\r\n") << encrypted;
        client->close();
        EXPECT_EQ(server.read(), secret + "\r\n");
        const QByteArray captured = relay.captured();
        // Shows that the relay did see the traffic; with an empty capture the encrypted round
        // would pass for nothing. The plain round proves that the same search finds the words when
        // they are there.
        EXPECT_GT(captured.size(), secret.size());
        for (const QByteArray& part : {QByteArray("PASS"), QByteArray("Žlutý"), QByteArray("4711")})
            EXPECT_EQ(captured.contains(part), !encrypted) << part.toStdString() << " " << encrypted;
    }
}

TEST(Tls, AClientTrustsTheServerByFingerprintOrByACopyOfItsCertificateAndByNothingElse) {
    // Bears the same name as the shared identity, so a client that went by the name alone would
    // accept it and fail the test.
    const TlsIdentity other = makeTlsIdentity("server");
    const QString fingerprint = fingerprintOf(identity.certificate);
    // 31 pairs with a colon and one without make 32 bytes, the length of a SHA-256 digest.
    ASSERT_THAT(fingerprint.toStdString(), MatchesRegex("([0-9A-F]{2}:){31}[0-9A-F]{2}"));
    ASSERT_NE(fingerprintOf(other.certificate), fingerprint) << "a key made anew is another certificate";
    struct Case {
        const char* what;
        TlsTrust trust;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"its fingerprint", {{fingerprint}}, true},
        {"its fingerprint written in small letters without colons",
         {{fingerprint.toLower().remove(':')}},
         true},
        {"a copy of its certificate among others", {{}, other.certificate + identity.certificate}, true},
        {"another fingerprint", {{fingerprintOf(other.certificate)}}, false},
        {"another certificate of the same name", {{}, other.certificate}, false},
        {"no authority vouches for a certificate that signs itself", {}, false},
    };
    for (const Case& c : cases) {
        EchoServer server(identity);
        QString failure;
        std::unique_ptr<Connection> client =
            Connection::open("127.0.0.1", server.port(), 5000, c.trust, failure);
        EXPECT_EQ(client != nullptr, c.accepted) << c.what;
        if (client) {
            EXPECT_EQ(answerTo(*client, "ahoj\r\n"), "OK ahoj\r\n") << c.what;
            client->close();
        } else {
            EXPECT_THAT(failure.toStdString(),
                        HasSubstr("serveru 127.0.0.1:" + std::to_string(server.port())))
                << c.what;
            EXPECT_THAT(failure.toStdString(), HasSubstr("odmítnuto")) << c.what;
        }
        EXPECT_EQ(server.read(), c.accepted ? "ahoj\r\n" : "")
            << c.what << ": nothing reaches a refused server";
    }
}

TEST(Tls, AnIdentityIsUsableOnlyWithTheKeyOfItsCertificate) {
    const TlsIdentity other = makeTlsIdentity("server");
    EXPECT_TRUE(isUsable(identity));
    // Both halves are sound by themselves; only their not belonging together makes the pair
    // unusable.
    EXPECT_FALSE(isUsable({identity.certificate, other.key}));
    EXPECT_FALSE(isUsable({identity.certificate, {}}));
    EXPECT_FALSE(isUsable({"not a certificate", identity.key}));
}

TEST(Tls, ListenersOneAfterAnotherInOneThreadEachShowTheIdentityTheyWereGiven) {
    const TlsIdentity other = makeTlsIdentity("server");
    // The order covers a change of identity, the same one twice running, and a return to the
    // first, so an identity kept over from an earlier listener of this thread would be noticed.
    for (const TlsIdentity* given : {&identity, &other, &other, &identity}) {
        Listener listener(*given);
        // The port must be known before the client starts, as it is copied into the client's task.
        ASSERT_TRUE(listener.listen(0, true));
        // Trusting only the certificate that this listener was given.
        std::future<QString> client = std::async(std::launch::async, [&, port = listener.port()] {
            QString failure;
            const std::unique_ptr<Connection> connection = Connection::open(
                "127.0.0.1", port, 5000, TlsTrust{{fingerprintOf(given->certificate)}, {}}, failure);
            if (connection)
                connection->send("ahoj\r\n", 5000);
            return connection ? QString() : failure;
        });
        std::unique_ptr<Connection> peer = listener.accept(10'000);
        ASSERT_TRUE(peer);
        QByteArray read;
        for (int wait = 0; wait < 100 && peer->connected() && !read.endsWith('\n'); ++wait)
            read += peer->receive(50);
        // Waits for the client's task; an empty string means that it connected and so accepted the
        // certificate.
        EXPECT_EQ(client.get(), "");
        EXPECT_EQ(read, "ahoj\r\n");
    }
}

TEST(Tls, PlainAgainstTlsFailsEitherWay) {
    {
        EchoServer server(identity);
        std::unique_ptr<Connection> plain = Connection::open("127.0.0.1", server.port(), 5000);
        // Opening succeeds because a plain client needs only the TCP connection; the mismatch
        // shows when no answer comes.
        ASSERT_TRUE(plain);
        EXPECT_EQ(answerTo(*plain, secret + "\r\n"), "") << "a TLS server answers no plain line";
        EXPECT_EQ(server.read(), "") << "and takes none";
    }
    {
        EchoServer server(std::nullopt);
        QString failure;
        // A plain EchoServer is silent until it gets a line end, so the client's handshake finds
        // no partner. The limit is 1000 ms here, against 5000 elsewhere.
        EXPECT_FALSE(Connection::open("127.0.0.1", server.port(), 1000,
                                      TlsTrust{{fingerprintOf(identity.certificate)}, {}}, failure));
        EXPECT_THAT(failure.toStdString(), HasSubstr("nenavázal šifrované spojení"));
        EXPECT_THAT(failure.toStdString(), HasSubstr("127.0.0.1:" + std::to_string(server.port())));
    }
}

} // namespace
} // namespace tavelorn
