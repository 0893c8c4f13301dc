// The exchange's login and data cross the network over TLS; the client takes only the server whose
// certificate it trusts, and plain TCP only where tcp_comm.ini says so at both ends.

#include "core/exchange_client.h"
#include "exchange/transport/client.h"
#include "exchange/transport/exchange_tls.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/payload.h"
#include "exchange/transport/wire.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/sockets/sockets.h"
#include "platform/values/code_page.h"
#include "programs/exchange_goods.h"
#include "support/child_process.h"
#include "support/socket_relay.h"
#include "support/test_shell.h"

#include <QFile>
#include <QThread>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

/// The server in a process of its own, in this installation's folder, set up by the tcp_comm.ini written
/// before it starts; Eva may exchange there.
class ExchangeTls : public Test {
protected:
    // Eva's row is a copy of _SPRAVCE with its name and number replaced, so the fields not set
    // here have workable values. TCPSTOP is granted because the destructor stops the server
    // through her login.
    ExchangeTls() {
        Cursor row = openTable(sylusk::table, "jmeno");
        row.seek("_SPRAVCE", 1);
        row.insert(
            Record(row.record()).set({{sylusk::jmeno, "EVA"}, {sylusk::uzjmeno, "EVA"}, {sylusk::nrrec, 0}}));
        grantSystemRight("EVA", "TCPPRACE");
        grantSystemRight("EVA", "TCPSTOP");
        rememberExchangeLogin("EVA", "trimola");
    }
    // The server is stopped by its own command, over TLS if a certificate file exists and in plain
    // otherwise. A test that has seen the server end must reset server_, or this would try to
    // reach a process that is gone.
    ~ExchangeTls() override {
        if (server_) {
            auto eva = std::make_unique<ExchangeClient>("127.0.0.1", port_, 5, trust());
            if (eva->connect("EVA", "trimola"))
                eva->posli("STOP_SERVER", {});
        }
    }

    // The settings are written before the process starts, since it is set up from them then. Pass
    // false for listens when the server is expected to give up, as waiting for its port would just
    // use up the tries.
    void startServer(const QString& settings = {}, bool listens = true) {
        if (!settings.isEmpty())
            writeText("tcp_comm.ini", settings);
        server_.emplace("exchange_server_station", QStringList{"_SPRAVCE", QString::number(port_)});
        ASSERT_EQ(server_->readLine(), "ready");
        // Being ready does not yet mean that the port is open, so it is tried up to fifty times.
        // The connection opened as a probe is dropped at once.
        for (int tries = 0; listens && tries < 50 && !Connection::open("127.0.0.1", port_, 100); ++tries)
            QThread::msleep(100);
        // The server tells how it secures its connections just after it begins to listen.
        const auto told = [] { return fileExists("SRV.TXT") && readText("SRV.TXT").contains("Spojení "); };
        for (int tries = 0; listens && tries < 100 && !told(); ++tries)
            QThread::msleep(50);
    }
    // The certificate is read at each call, because the server may create it after the fixture is
    // built. No file means no trust, and a connection opened without trust is a plain one.
    std::optional<TlsTrust> trust() const {
        if (!fileExists(defaultCertificateFile))
            return std::nullopt;
        return TlsTrust{{fingerprintOf(readBytes(defaultCertificateFile))}, {}};
    }

    /// Connects as a client does at login, by the client's settings: whether it is connected then.
    bool connectsBy(const QString& settings) {
        // This replaces the file that the server was started with. The running server keeps its
        // setup, so a test can give the two ends different settings.
        writeText("tcp_comm.ini", settings);
        registry().call("datacomm", {"C", QString::number(port_), "127.0.0.1"});
        // The state has to be read before the object is released below; without the release the
        // next call would find the object of the last one.
        const bool connected = Formula("tcp_comm_obj.cln.state").evaluate() == Value(7);
        variables::release("tcp_comm_obj");
        return connected;
    }

    // Members are destroyed in reverse order, so the server's handle goes before the shell whose
    // folder the server works in.
    TestShell shell;
    const quint16 port_ = freeLoopbackPort();
    std::optional<ChildProcess> server_;
};

TEST_F(ExchangeTls, TheServerMakesItsCertificateAndNothingOfALoginOrAMessageCanBeReadOnTheWay) {
    // Without settings the server must make both its certificate and its key, which the next line
    // relies on.
    startServer();
    ASSERT_TRUE(fileExists(defaultCertificateFile) && fileExists(defaultKeyFile));
    // The mask gathers each right of group and others, so a single one left on the key file makes
    // the result differ from empty.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(resolvePath(defaultKeyFile)) & others, QFile::Permissions())
        << "the key is for the account that runs the server alone";
    const QString fingerprint = fingerprintOf(readBytes(defaultCertificateFile));
    EXPECT_THAT(readText("SRV.TXT").toStdString(), HasSubstr(fingerprint.toStdString()))
        << "the log tells the fingerprint that the clients are given";

    const QString message = messageDeclaration + "\r\n<NEZNAMY=\"Tajná zpráva\"/>";
    // The relay stands between client and server and keeps the bytes that pass. The client is
    // given the relay's port and still accepts the server, as it trusts the fingerprint and not
    // the place it connects to.
    SocketRelay relay(port_);
    ExchangeClient eva("127.0.0.1", relay.port(), 5, TlsTrust{{fingerprint}, {}});
    ASSERT_TRUE(eva.connect("EVA", "trimola")) << eva.refusal().toStdString();
    // Sending puts the reference into this variable, and the fetch reads it from there, so the
    // scope must last over both calls.
    const Scope lent{{"commreference", Value("")}};
    ASSERT_TRUE(eva.posli("SEND", message));
    ASSERT_TRUE(eva.posli("RECI " + lent["commreference"].text(), {}));
    EXPECT_EQ(eva.member("data2")->text(), messageDeclaration);
    eva.close();
    const QByteArray captured = relay.captured();
    // A TLS record starts with its type, 0x16 for a handshake, and then the major version byte
    // 0x03, so plain text could not pass this check.
    ASSERT_TRUE(captured.startsWith("\x16\x03")) << "the control connection begins with a TLS handshake";
    // The list holds commands, a name, a password and the server's answers; each would stand in
    // the captured bytes as it is if the login went in clear.
    for (const QByteArray& text : {QByteArray("USER"), QByteArray("PASS"), QByteArray("EVA"),
                                   QByteArray("trimola"), QByteArray("LOGINOK"), QByteArray("SENDOK")})
        EXPECT_FALSE(captured.contains(text)) << text.toStdString();

    // The data connections are TLS as well: a payload sent in clear is refused, the same over TLS taken.
    QString failure;
    std::unique_ptr<Connection> control =
        Connection::open("127.0.0.1", port_, 5000, TlsTrust{{fingerprint}, {}}, failure);
    ASSERT_TRUE(control) << failure.toStdString();
    control->send("USER EVA\r\nPASS trimola\r\n", 5000);
    ASSERT_EQ(decode(control->receive(5000)), "LOGINOK");
    const QByteArray packed = ZabalData(message);
    // One SEND serves both rounds of the loop below, so the port and the token must outlive the
    // refused attempt.
    control->send(encode("SEND " + lengthText(packed.size()) + "\r\n"), 5000);
    const std::optional<DataPort> port = readDataPort(decode(control->receive(5000)), "SENDPORT");
    ASSERT_TRUE(port);
    // The clear attempt has to come first: once the payload is taken over TLS, the announced
    // upload is finished and there would be nothing left to refuse.
    for (const bool encrypted : {false, true}) {
        std::unique_ptr<Connection> data =
            Connection::open("127.0.0.1", port->port, 5000,
                             encrypted ? std::optional(TlsTrust{{fingerprint}, {}}) : std::nullopt, failure);
        ASSERT_TRUE(data) << failure.toStdString();
        data->send(port->token + "\r\n" + packed, 5000);
        if (!encrypted) {
            // The end of a connection is noticed while reading, so short reads are repeated, for
            // up to about five seconds, until it shows as closed.
            for (int wait = 0; wait < 50 && data->connected(); ++wait)
                data->receive(100);
            EXPECT_FALSE(data->connected()) << "the server drops the data connection in clear";
            // Silence on the control connection matters here: a SENDERR would mean that a stranger
            // in clear can end the upload of a logged-in user.
            EXPECT_EQ(decode(control->receive(500)), "") << "and waits on for the right one";
            continue;
        }
        data->close();
        EXPECT_THAT(decode(control->receive(10'000)).toStdString(), StartsWith("SENDOK"));
    }
}

// Each case rewrites the client's settings against the same running server, so what differs
// between a connection and a refusal is the client's trust alone.
TEST_F(ExchangeTls, AClientTakesOnlyTheServerThatItsSettingsTrust) {
    startServer();
    const QString fingerprint = fingerprintOf(readBytes(defaultCertificateFile));
    // The copy has another name than the server's own file, so this trust comes from the file
    // named in the settings.
    copyFile(defaultCertificateFile, "SERVER.CRT");
    writeBytes("OTHER.CRT", makeTlsIdentity("Tavelorn").certificate);
    const QString other = fingerprintOf(readBytes("OTHER.CRT"));
    // The field told is a piece of the client's log expected after a refusal; for the cases that
    // connect it is empty and not looked at.
    struct Case {
        const char* what;
        QString settings;
        bool connects;
        const char* told;
    };
    const std::vector<Case> cases{
        {"its fingerprint", "<TLSOtisk>" + fingerprint + "</TLSOtisk>", true, ""},
        {"a copy of its certificate", "<TLSCertifikat>SERVER.CRT</TLSCertifikat>", true, ""},
        {"another fingerprint", "<TLSOtisk>" + other + "</TLSOtisk>", false, "není ten, kterému"},
        {"another certificate", "<TLSCertifikat>OTHER.CRT</TLSCertifikat>", false, "není ten, kterému"},
        {"nothing named, and no authority issued it", "", false,
         "neověřila žádná známá certifikační autorita"},
        {"a file that is not there", "<TLSCertifikat>CHYBI.CRT</TLSCertifikat>", false,
         "CHYBI.CRT neexistuje"},
        {"plain, against a server that is not", "<TCPNesifrovane>ANO</TCPNesifrovane>", false,
         "ukončil spojení bez odpovědi"},
    };
    for (const Case& c : cases) {
        // The log is removed before each case, so that a message from the case before cannot
        // satisfy this one.
        removeFile("CLN.TXT");
        EXPECT_EQ(connectsBy(c.settings), c.connects) << c.what;
        if (!c.connects) {
            const std::string log = fileExists("CLN.TXT") ? readText("CLN.TXT").toStdString() : "";
            EXPECT_THAT(log, HasSubstr(c.told)) << c.what;
            // A refusal that comes from checking the certificate must also name the server with
            // its port. The missing file and the plain connection fail for other reasons and are
            // left out by these prefixes.
            if (std::string_view(c.told).starts_with("není") ||
                std::string_view(c.told).starts_with("neov")) {
                EXPECT_THAT(log, HasSubstr("serveru 127.0.0.1:" + std::to_string(port_))) << c.what;
            }
        }
    }
    writeText("tcp_comm.ini", "");
    // The first two cases are the ones that connect, so two logins are expected. The refused
    // clients must not have got as far as a login.
    EXPECT_EQ(readText("SRV.TXT").count("Přihlášen EVA"), 2) << "only the trusting clients logged in";
}

TEST_F(ExchangeTls, TheUserIsToldWhenTheServerIsNotTheOneTrusted) {
    startServer();
    // The fingerprint belongs to an identity made on the spot and kept nowhere, so the server
    // cannot match it, while address and port are right.
    writeText("tcp_comm.ini", "<TCPSrv>127.0.0.1</TCPSrv><TCPPort>" + QString::number(port_) +
                                  "</TCPPort><TLSOtisk>" + fingerprintOf(makeTlsIdentity("x").certificate) +
                                  "</TLSOtisk>");
    shell.logIn("EVA");
    QStringList notices = shell.user.notices();
    EXPECT_THAT(notices.filter("Certifikát serveru 127.0.0.1:" + QString::number(port_)), Not(IsEmpty()))
        << notices.join('\n').toStdString();
    EXPECT_FALSE(Formula("VRAT_TCP_STATUS()").holds()) << "and its saves are refused, as with no server";
    // The text covers a login of any name, so the server has let in nobody.
    EXPECT_FALSE(readText("SRV.TXT").contains("Přihlášen"));
}

TEST_F(ExchangeTls, AServerWithoutTheCertificateThatItsSettingsNameServesNobody) {
    // Both identities carry the same name but have keys of their own. The certificate of one with
    // the key of the other is thus a pair that looks right by name and does not fit.
    const TlsIdentity one = makeTlsIdentity("Tavelorn"), other = makeTlsIdentity("Tavelorn");
    writeBytes("ONE.CRT", one.certificate);
    writeBytes("OTHER.KEY", other.key);
    for (const auto& [settings, told] : std::vector<std::pair<QString, std::string>>{
             {"<TLSCertifikat>CHYBI.CRT</TLSCertifikat><TLSKlic>CHYBI.KEY</TLSKlic>", "CHYBI.CRT neexistuje"},
             {"<TLSCertifikat>ONE.CRT</TLSCertifikat><TLSKlic>OTHER.KEY</TLSKlic>", "k sobě nepatří"}}) {
        // Each round needs its own error text, and the file of the first would otherwise still be
        // there in the second.
        removeFile("SRV_ERR.TXT");
        startServer(settings, false);
        // The process has already said ready inside startServer; it then stops by itself, without
        // any command, and with code 0.
        EXPECT_EQ(server_->readLine(), "stopped") << "rather than serving in clear";
        EXPECT_EQ(server_->wait(), 0);
        // An empty server_ keeps the destructor from connecting to a server that has ended.
        server_.reset();
        EXPECT_THAT(readText("SRV_ERR.TXT").toStdString(), HasSubstr(told));
    }
    EXPECT_FALSE(fileExists(defaultKeyFile)) << "a key is made only where none is named";
}

TEST_F(ExchangeTls, PlainTcpOnlyWhereTheSettingSaysSoAtBothEnds) {
    startServer("<TCPNesifrovane>ANO</TCPNesifrovane>");
    EXPECT_FALSE(fileExists(defaultKeyFile)) << "a plain server needs no key";
    EXPECT_THAT(readText("SRV.TXT").toStdString(), HasSubstr("Spojení nešifruje"));
    // The file is set aside because connectsBy() writes over tcp_comm.ini, and the last check
    // needs the server's exact settings again.
    copyFile("tcp_comm.ini", "PLAIN.INI");
    writeBytes("OTHER.CRT", makeTlsIdentity("Tavelorn").certificate);
    // The client that wants TLS must fail here and not fall back to a plain connection, although
    // the server would accept one.
    EXPECT_FALSE(connectsBy("<TLSCertifikat>OTHER.CRT</TLSCertifikat>"));
    EXPECT_THAT(readText("CLN.TXT").toStdString(), HasSubstr("nenavázal šifrované spojení (TLS)"));
    // With the same settings at both ends the client connects, which shows that the refusal before
    // it was due to the difference in settings and not to the server.
    EXPECT_TRUE(connectsBy(readText("PLAIN.INI")));
}

} // namespace
} // namespace tavelorn
