#pragma once

#include "handles/syexci.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/sockets/sockets.h"
#include "programs/exchange_goods.h"
#include "support/child_process.h"
#include "support/socket_relay.h"
#include "support/test_shell.h"

#include <QTemporaryDir>
#include <QThread>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

namespace tavelorn {

/// A client installation with the user EVA beside the administrator, and its exchange server, each with its
/// own data, the server in a process of its own on loopback.
class StoreStationFixture : public testing::Test {
protected:
    StoreStationFixture() {
        Cursor users = openTable(sylusk::table, "jmeno");
        users.seek("_SPRAVCE", 1);
        users.insert(Record(users.record())
                         .set({{sylusk::jmeno, "EVA"}, {sylusk::uzjmeno, "EVA"}, {sylusk::nrrec, 0}}));
        grantExchangeRights("_SPRAVCE");
    }

    /// Both sides exchange the table too, its rows known by the key.
    static void exchangeAlso(const QString& file, const QString& table, const QString& key) {
        openTable("DATA\\SYEXCI00")
            .insert({{syexci::soubor, file},
                     {syexci::import, table},
                     {syexci::impexpr, key},
                     {syexci::exportovat, "N"}});
    }

    /// Starts the server and logs the administrator in to the client, which goes through it.
    void startTheServerAndLogIn() {
        // The server's installation is a copy of the client's as it is now; from here on each has its own.
        std::filesystem::copy(shell.path().toStdString(), server.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        station_.emplace("exchange_store_station", QStringList{QString::number(port)}, server.path());
        EXPECT_EQ(station_->readLine(), "ready");
        waitUntilListening();
        // Over TLS, to the server whose certificate it made at its start.
        writeText("tcp_comm.ini", "<TCPSrv>127.0.0.1</TCPSrv><TCPPort>" + QString::number(port) +
                                      "</TCPPort><TLSCertifikat>" + server.path() +
                                      "/TCPSRV.CRT</TLSCertifikat>");
        shell.logIn();
    }

    void waitUntilListening() const {
        for (int tries = 0; tries < 50 && !Connection::open("127.0.0.1", port, 100); ++tries)
            QThread::msleep(100);
    }

    TestShell shell;
    User& user = shell.user;
    QTemporaryDir server; // not the start folder, which stays the client's
    const quint16 port = freeLoopbackPort();
    std::optional<ChildProcess> station_;
};

} // namespace tavelorn
