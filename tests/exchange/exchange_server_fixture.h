#pragma once

// The exchange server in a process of its own on loopback, serving the firm of the test's installation, and
// clients of it here that speak to it as a client installation does.

#include "core/context/unit.h"
#include "exchange/transport/client.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/wire.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"
#include "platform/sockets/sockets.h"
#include "platform/values/code_page.h"
#include "programs/exchange_goods.h"
#include "support/child_process.h"
#include "support/socket_relay.h"
#include "support/test_shell.h"

#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

namespace tavelorn {

/// The server in a process of its own, logged in as the administrator; the clients here.
class ExchangeServer : public testing::Test {
protected:
    /// `settings` go into tcp_comm.ini beside the plain wire.
    explicit ExchangeServer(const QString& settings = {}) {
        for (const QString name : {"EVA", "ADAM"}) {
            Cursor row = openTable(sylusk::table, "jmeno");
            row.seek("_SPRAVCE", 1);
            row.insert(Record(row.record())
                           .set({{sylusk::jmeno, name}, {sylusk::uzjmeno, name}, {sylusk::nrrec, 0}}));
        }
        grantSystemRight("EVA", "TCPPRACE");
        grantSystemRight("ADAM", "TCPPRACE");
        grantSystemRight("ADAM", "TCPSTOP");
        // The wire is read here as it goes, so it goes plain.
        writeText("tcp_comm.ini", "<TCPNesifrovane>ANO</TCPNesifrovane>" + settings);
        // As many open files as a system usually allows a program.
        qputenv("STATION_OPEN_FILES", "1024");
        server_.emplace("exchange_server_station", QStringList{"_SPRAVCE", QString::number(port_)});
        qunsetenv("STATION_OPEN_FILES");
        EXPECT_EQ(server_->readLine(), "ready");
        EXPECT_TRUE(bare()) << "it listens";
    }

    /// A client logged in as that user: the administrator's password is everybody's here.
    std::unique_ptr<ExchangeClient> client(const QString& name, const QString& password = "trimola") {
        auto client = std::make_unique<ExchangeClient>("127.0.0.1", port_, 5, std::nullopt);
        client->connect(name, password);
        return client;
    }

    /// A bare connection that has not logged in, and what the server answers each line on it.
    std::unique_ptr<Connection> bare() {
        std::unique_ptr<Connection> connection;
        for (int tries = 0; tries < 50 && !connection; ++tries)
            if (!(connection = Connection::open("127.0.0.1", port_, 100)))
                QThread::msleep(100);
        return connection;
    }
    static QString answer(Connection& connection, const QString& line) {
        connection.send(encode(line + "\r\n"), 1000);
        return decode(connection.receive(5000));
    }
    /// A bare connection on which the user has logged in.
    std::unique_ptr<Connection> loggedIn(const QString& name) {
        std::unique_ptr<Connection> control = bare();
        control->send(encode("USER " + name + "\r\n"), 1000);
        EXPECT_EQ(answer(*control, "PASS trimola"), "LOGINOK") << name.toStdString();
        return control;
    }
    /// What the server answers an upload of these bytes, announced by their length, once they are sent.
    static QString upload(Connection& control, const QByteArray& packed) {
        const QString reply = answer(control, "SEND " + lengthText(packed.size()));
        const std::optional<DataPort> port = readDataPort(reply, "SENDPORT");
        if (!port)
            return reply;
        std::unique_ptr<Connection> data = Connection::open("127.0.0.1", port->port, 5000);
        if (!data)
            return "no data connection";
        data->send(port->token + "\r\n" + packed, 5000);
        data->close();
        return decode(control.receive(30000));
    }
    /// Moves the server's clock on.
    void later(int seconds) { EXPECT_EQ(server_->ask("later " + QString::number(seconds)), "later"); }

    /// Sends the message and gives the reference of its answer.
    static QString send(ExchangeClient& client, const QString& message) {
        const Scope lent{{"commreference", Value("")}};
        client.posli("SEND", message);
        return lent["commreference"].text();
    }
    static QString fetch(ExchangeClient& client, const QString& reference) {
        client.posli("RECI " + reference, {});
        return client.member("data2")->text();
    }

    TestShell shell;
    const quint16 port_ = freeLoopbackPort();
    std::optional<ChildProcess> server_;
    const QString message = messageDeclaration + "\r\n<NEZNAMY=\"1\"/>";
};

/// The names and keys of the row elements of a block, in order: "SKCISL A1".
inline QStringList rowsOf(const QString& answer, const QString& block) {
    const qsizetype begin = answer.indexOf("<" + block + "="), end = answer.indexOf("</" + block + ">");
    if (begin < 0 || end < begin)
        return {"no " + block};
    const std::map<QString, QString> keys{
        {"SKCISL", "KOD"}, {"SKUCHB", "CISLOUC"}, {"SKROHB", "CISLORO"}, {"SYDESC", "DOKLAD"}};
    static const QRegularExpression element(R"(<([A-Z]{6}) ([^>]*)/>)");
    QStringList rows;
    for (const QRegularExpressionMatch& match : element.globalMatch(answer.mid(begin, end - begin))) {
        const auto key = keys.find(match.captured(1));
        const QRegularExpression value(" " + (key == keys.end() ? QString("NRREC") : key->second) +
                                       R"re(="([^"]*)")re");
        rows << match.captured(1) + " " + value.match(" " + match.captured(2)).captured(1);
    }
    return rows;
}

} // namespace tavelorn
