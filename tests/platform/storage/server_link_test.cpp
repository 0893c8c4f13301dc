// How the link to a database server is secured, tried from the network as a stranger would, and from a
// folder that brings its own pointer.

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/sockets/sockets.h"
#include "platform/storage/postgres/connection.h"
#include "platform/storage/store_fixture.h"
#include "support/plain_server.h"

#include <QFile>
#include <QNetworkInterface>
#include <QThread>

#include <future>

namespace tavelorn {
namespace {

/// What the tests' server leaves in its folder beside its socket's address.
QString serverFile(const QString& name) {
    return TAVELORN_TEST_SERVER "/" + name;
}

std::optional<QString> tlsServer() {
    QFile address(serverFile("connection-tls"));
    if (!address.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(address.readAll()).trimmed();
}

/// Whether the server answers this connection over TLS.
bool overTls(const QString& server) {
    postgres::Connection connection(server, "test");
    return connection.execute("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")
        .back()
        .logical(0, 0);
}

/// One who answers for the server without being it: it takes one connection, says "N" to the request for
/// TLS as a server without it does, and keeps all that it hears until the client has gone or been quiet for
/// a second.
class Stranger {
public:
    explicit Stranger(bool loopbackOnly) {
        std::promise<quint16> listening;
        std::future<quint16> port = listening.get_future();
        // A thread of Qt's, which gives back what its sockets kept of it when it ends.
        thread_.reset(QThread::create([this, loopbackOnly, &listening] { run(loopbackOnly, listening); }));
        thread_->start();
        port_ = port.get();
    }
    ~Stranger() { heard(); }

    quint16 port() const { return port_; }
    QByteArray heard() {
        thread_->wait();
        return heard_;
    }

private:
    void run(bool loopbackOnly, std::promise<quint16>& listening) {
        Listener listener;
        listener.listen(0, loopbackOnly);
        listening.set_value(listener.port());
        const std::unique_ptr<Connection> client = listener.accept(10'000);
        if (!client)
            return;
        for (QByteArray piece; !(piece = client->receive(1000)).isEmpty();) {
            const bool askedForTls = heard_.size() < 8;
            heard_ += piece;
            if (askedForTls && heard_.size() >= 8)
                client->send("N", 1000);
        }
        client->close();
    }

    QByteArray heard_;
    quint16 port_ = 0;
    std::unique_ptr<QThread> thread_;
};

/// libpq's request for TLS: its length and code, and nothing of the login.
const QByteArray tlsRequest = QByteArray::fromHex("0000000804d2162f");

/// An address of this machine that others on its network reach it by.
QString networkAddress() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    return {};
}

/// A pointer written into a folder as one that came from elsewhere brings it.
void writePointer(const QString& server) {
    makeFolder("DATA");
    writeBytes(resolvePath("DATA\\YKSYSTEM.DBS"),
               ("server = " + server + "\nschema = cizi_00000001\n").toUtf8());
}

class ServerLink : public testing::Test {
protected:
    void TearDown() override {
        qunsetenv("PGSERVICEFILE");
        qunsetenv("PGSSLROOTCERT");
    }

    /// The user's own file of services, with one service.
    void serviceOf(const QString& name, const QString& lines) {
        writeBytes(folder.path() + "/pg_service.conf", ("[" + name + "]\n" + lines).toUtf8());
        qputenv("PGSERVICEFILE", (folder.path() + "/pg_service.conf").toUtf8());
    }

    TemporaryFolder folder;
};

/// A stranger who answers for the server, on the loopback or on the office network, hears the request for
/// TLS and nothing more, whatever the pointer or the user's service asks; the refusal names it. The setting
/// that allows a server on this machine in clear does not reach one on the network.
TEST_F(ServerLink, AStrangerWithoutTlsHearsNeitherTheLoginNorTheDatabase) {
    const QString remote = networkAddress();
    struct Case {
        bool onTheNetwork;
        bool plainAllowed;
        QString pointer; // HOST and PORT where they go
        QString service = {};
    };
    const std::vector<Case> cases{
        {false, false, "host=HOST port=PORT user=tavelorn dbname=firma"},
        {false, false, "host=HOST port=PORT user=tavelorn dbname=firma sslmode=disable"},
        {false, false, "host=HOST port=PORT user=tavelorn dbname=firma sslmode=prefer"},
        {false, false, "host=HOST port=PORT user=tavelorn dbname=firma sslmode=require"},
        {false, false, "service=cizi user=tavelorn dbname=firma", "host=HOST\nport=PORT\nsslmode=disable\n"},
        {true, true, "host=HOST port=PORT user=tavelorn dbname=firma sslmode=disable"},
        {true, true, "service=cizi user=tavelorn dbname=firma", "host=HOST\nport=PORT\nsslmode=allow\n"},
    };
    for (const Case& each : cases) {
        if (each.onTheNetwork && remote.isEmpty())
            continue; // a machine without a network has no stranger on it
        const QString host = each.onTheNetwork ? remote : "127.0.0.1";
        Stranger stranger(!each.onTheNetwork);
        const QString port = QString::number(stranger.port());
        if (each.plainAllowed)
            allowPlainServerHere();
        const auto placed = [&](QString text) { return text.replace("HOST", host).replace("PORT", port); };
        if (!each.service.isEmpty())
            serviceOf("cizi", placed(each.service));
        EXPECT_THAT(
            [&] { createServerStore("DATA", placed(each.pointer)); },
            failsAs(Reason::Other,
                    QString("Databázový server %1 (port %2) neprokázal").arg(host, port).toStdString()))
            << each.pointer.toStdString();
        EXPECT_EQ(stranger.heard().toHex().toStdString(), tlsRequest.toHex().toStdString())
            << each.pointer.toStdString();
        EXPECT_FALSE(storeNameIn("DATA"));
        if (fileExists("tavelorn.ini"))
            removeFile("tavelorn.ini");
    }
    if (remote.isEmpty())
        GTEST_SKIP() << "This machine has no address on a network, so its part was not tried.";
}

/// A server whose certificate is not from the authority that the installation keeps is refused, named, and
/// so is one when neither the installation nor the workstation's own settings have a certificate to trust.
TEST_F(ServerLink, AServerThatTheInstallationsCertificateDoesNotVouchForIsRefused) {
    const std::optional<QString> server = tlsServer();
    if (!server)
        GTEST_SKIP() << "The test server speaks no TLS (no openssl where it started).";
    const std::string refused = QString("Databázový server 127.0.0.1 (port %1) neprokázal svou totožnost")
                                    .arg(server->section("port=", 1).section(u' ', 0, 0))
                                    .toStdString();
    qputenv("PGSSLROOTCERT", (folder.path() + "/none.crt").toUtf8());
    EXPECT_THAT([&] { createServerStore("DATA", *server); },
                failsAs(Reason::Other, refused +
                                           ": nenabídl šifrované spojení, nebo jeho certifikát instalace "
                                           "neuznává. Databáze DATA\\YKSYSTEM.DBS se proto k němu "
                                           "nepřipojí. Instalace nemá jeho certifikát"));

    keepServerCertificate(serverFile("tls/other-ca.crt"));
    EXPECT_THAT([&] { createServerStore("DATA", *server); }, failsAs(Reason::Other, refused));
    EXPECT_FALSE(storeNameIn("DATA"));
}

/// With its authority's certificate kept, the tests' server is reached over TLS, even by a pointer that asks
/// for less; a file that holds no certificate is not kept.
TEST_F(ServerLink, TheServerIsReachedOverTlsWithItsCertificateChecked) {
    const std::optional<QString> server = tlsServer();
    if (!server)
        GTEST_SKIP() << "The test server speaks no TLS (no openssl where it started).";
    writeBytes(folder.path() + "/not-a-certificate.txt", "MIIB...");
    EXPECT_THAT([&] { keepServerCertificate(folder.path() + "/not-a-certificate.txt"); },
                failsAs(Reason::Other, "neobsahuje certifikát"));
    keepServerCertificate(serverFile("tls/ca.crt"));

    const std::unique_ptr<Store> made = createServerStore("DATA", *server + " sslmode=disable");
    made->create(goodsTable());
    addGoods(*made, "A");
    EXPECT_EQ(codes(*openStore("DATA")), "A");
    EXPECT_TRUE(overTls(*server + " sslmode=disable"));
}

/// In clear only with the installation's setting, and then on the local socket and the loopback.
TEST_F(ServerLink, InClearOnlyWhereTheInstallationAllowsItOnThisMachine) {
    if (!testServer())
        GTEST_SKIP() << "No test server in " TAVELORN_TEST_SERVER;
    EXPECT_THAT(
        [] { createServerStore("DATA", *testServer()); },
        failsAs(Reason::Other, QString("Spojení s databázovým serverem na místním soketu ve složce %1")
                                   .arg(TAVELORN_TEST_SERVER)
                                   .toStdString()));
    EXPECT_FALSE(storeNameIn("DATA"));

    allowPlainServerHere();
    const std::unique_ptr<Store> made = createServerStore("DATA", *testServer());
    made->create(goodsTable());
    EXPECT_EQ(codes(*openStore("DATA")), "");
    if (const std::optional<QString> loopback = tlsServer()) {
        EXPECT_FALSE(overTls(*loopback)) << "the loopback, allowed in clear too";
    }
}

/// What secures the link or leads it elsewhere is never taken from a folder's pointer, which a folder
/// brings from wherever it came.
TEST_F(ServerLink, APointerCannotNameHowTheLinkIsSecured) {
    allowPlainServerHere();
    const std::vector<std::pair<QString, std::string>> refused{
        {" sslrootcert=" + serverFile("tls/other-ca.crt"), "sslrootcert"},
        {" sslcert=/tmp/klient.crt sslkey=/tmp/klient.key", "sslcert, sslkey"},
        {" hostaddr=192.0.2.77", "hostaddr"},
        {" passfile=/tmp/hesla", "passfile"},
        {" gssencmode=prefer", "gssencmode"},
        {" requirepeer=nikdo", "requirepeer"},
    };
    for (const auto& [added, named] : refused) {
        writePointer("host=" TAVELORN_TEST_SERVER " user=tavelorn dbname=postgres" + added);
        EXPECT_THAT([] { openStore("DATA"); }, failsAs(Reason::Other, "spojení (" + named + ")"))
            << added.toStdString();
    }
    writePointer("host=/tmp," TAVELORN_TEST_SERVER " user=tavelorn dbname=postgres");
    EXPECT_THAT([] { openStore("DATA"); }, failsAs(Reason::Other, "jmenuje více serverů"));
}

} // namespace
} // namespace tavelorn
