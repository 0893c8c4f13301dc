// What the exchange server writes into its log as a client logs in, uploads a message, fetches its answer and
// quits, entry by entry; and what a step that fails inside its loop leaves in the error log and of the run.

#include "exchange/transport/message_rows.h"
#include "exchange/transport/payload.h"
#include "exchange_server_fixture.h"
#include "handles/skcisl.h"
#include "platform/tables/database.h"
#include "platform/tables/lock.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

/// The log's lines that match the pattern whole.
QStringList linesMatching(const QString& log, const QString& pattern) {
    const QRegularExpression whole("^(?:" + pattern + ")$");
    QStringList found;
    for (const QString& line : log.split("\r\n"))
        if (whole.match(line).hasMatch())
            found << line;
    return found;
}

/// Waits up to five seconds for the server's log to hold the text.
bool logGets(const QString& text) {
    for (int wait = 0; wait < 50; ++wait) {
        if (fileExists("SRV.TXT") && readText("SRV.TXT").contains(text))
            return true;
        QThread::msleep(100);
    }
    return false;
}

TEST_F(ExchangeServer, EachStepOfARequestIsLoggedInItsOwnWords) {
    std::unique_ptr<Connection> control = loggedIn("EVA");
    const QString stored = upload(*control, ZabalData(message));
    ASSERT_THAT(stored.toStdString(), StartsWith("SENDOK"));
    const QString reference = stored.mid(stored.indexOf(" OUT=") + 5, 8);
    const std::optional<DataPort> download = readDataPort(answer(*control, "RECI " + reference), "RECIPORT");
    ASSERT_TRUE(download);
    std::unique_ptr<Connection> data = Connection::open("127.0.0.1", download->port, 5000);
    ASSERT_TRUE(data);
    data->send(download->token + "\r\nSTART\r\n", 1000);
    data->receive(5000);
    data->close();
    control->receive(5000); // RECIOK
    control->send("QUIT\r\n", 1000);
    ASSERT_TRUE(logGets("ii QUIT ") && logGets(" Spojení ukončeno "));
    const QString log = readText("SRV.TXT");
    const QString port = QString::number(port_);

    // The connection is named "con" + the peer's address without its dots + the peer's port.
    const QStringList accepted = linesMatching(log, "ii .+ (con127001[0-9]+) Na portu " + port +
                                                        " spojení s 127\\.0\\.0\\.1 přes port [0-9]+ [0-9]+");
    // The fixture's own probe that the server listens came first.
    ASSERT_THAT(accepted, SizeIs(2)) << log.toStdString();
    const QString name = QRegularExpression(" (con127001[0-9]+) ").match(accepted[1]).captured(1);
    EXPECT_TRUE(accepted[1].contains(name + " Na portu " + port + " spojení s 127.0.0.1 přes port " +
                                     name.mid(9) + " "))
        << accepted[1].toStdString() << ": the peer's port is the one the name ends in";

    const struct {
        const char* entry;
        QString pattern;
    } entries[] = {
        {"server start", "ii .+ Server spuštěn [0-9]+"},
        {"command arrival", "<- .+ conw USER EVA"},
        {"command of the upload", "ee SEND +[0-9]+"},
        {"upload accept", "\\*\\*\\*\\*127\\.0\\.0\\.1\\*\\*\\*\\*127\\.0\\.0\\.1\\*\\*\\*\\*"},
        {"command of the fetch", "ee RECI " + reference},
        {"download accept", "\\*\\*127\\.0\\.0\\.1\\*\\*127\\.0\\.0\\.1\\*\\*"},
        {"quit", "ii QUIT " + name},
        {"connection ended", "ii .+ " + name + " Spojení ukončeno [0-9]+"},
    };
    for (const auto& e : entries)
        EXPECT_THAT(linesMatching(log, e.pattern), Not(IsEmpty())) << e.entry << "\n" << log.toStdString();
    // The station serves with its detailed log switched on.
    const QString con = name; // ports in their four-character form, as the wire gives them
    const struct {
        const char* entry;
        QString pattern;
    } details[] = {
        {"SENDOK", "-> .+ " + con + " SENDOK [0-9A-F]{4} OUT=" + reference},
        {"message received or answer read",
         "-> .+ " + con + " " + QRegularExpression::escape(messageDeclaration)},
        {"RECIPORT", "-> .+ " + con + " RECIPORT [0-9A-F]{4} +[0-9]+"},
        {"answer sent", "-> .+ " + con + " Odesláno [0-9]+"},
        {"RECIOK", "-> .+ " + con + " RECIOK [0-9A-F]{4}"},
    };
    for (const auto& e : details)
        EXPECT_THAT(linesMatching(log, e.pattern), Not(IsEmpty())) << e.entry << "\n" << log.toStdString();
}

TEST_F(ExchangeServer, AStopIsLoggedAsAQuitAndTheRunsEnd) {
    std::unique_ptr<ExchangeClient> adam = client("ADAM");
    ASSERT_TRUE(adam->posli("STOP_SERVER", {}));
    EXPECT_EQ(server_->readLine(), "stopped");
    EXPECT_EQ(server_->wait(), 0);
    const QString log = readText("SRV.TXT");
    EXPECT_THAT(linesMatching(log, "ee STOP_SERVER"), SizeIs(1)) << log.toStdString();
    EXPECT_THAT(linesMatching(log, "ii QUIT con127001[0-9]+"), SizeIs(1)) << log.toStdString();
    EXPECT_THAT(linesMatching(log, "ii .+ Server ukončen [0-9]+"), SizeIs(1)) << log.toStdString();
    EXPECT_GT(log.lastIndexOf("Server ukončen"), log.indexOf("ii QUIT "));
}

TEST_F(ExchangeServer, TheDataPortsEntriesNameTheChosenPortAndBothSockets) {
    std::unique_ptr<ExchangeClient> eva = client("EVA");
    ASSERT_EQ(fetch(*eva, send(*eva, message)), messageDeclaration);
    ASSERT_TRUE(logGets(" RECIOK "));
    const QString log = readText("SRV.TXT");
    const QString port = QString::number(port_);
    // The chosen port, the control connection's local port and the data socket's local port, which is the
    // chosen one; the upload's SENDPORT entry puts " SENDPORT " after the name and its blank.
    const struct {
        const char* entry;
        QString pattern;
    } entries[] = {
        {"upload port", "ee 5 (1[0-9]{4}) " + port + " \\1"},
        {"download port", "ee 6 (1[0-9]{4}) " + port + " \\1"},
        {"SENDPORT", "-> .+ con127001[0-9]+  SENDPORT [0-9A-F]{4}"},
    };
    for (const auto& e : entries)
        EXPECT_THAT(linesMatching(log, e.pattern), Not(IsEmpty())) << e.entry << "\n" << log.toStdString();
}

/// The lines of the server's error log.
QStringList errorLines() {
    return readText("SRV_ERR.TXT").split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
}

TEST_F(ExchangeServer, AFailedStepLeavesThreeLinesInTheErrorLogWhichOnlyGrows) {
    std::unique_ptr<ExchangeClient> eva = client("EVA");
    ASSERT_EQ(fetch(*eva, send(*eva, message)), messageDeclaration);
    ASSERT_FALSE(fileExists("SRV_ERR.TXT"));
    Cursor cards = openTable("DATA\\SKCISL01", "kod");
    const QString save = messageDeclaration + "\r\n<CISLSAVE=\"SKCISL\" >\r\n" +
                         rowElement("DOKLDATA", Record(cards.newRecord()).set({{skcisl::kod, "A2"}})) +
                         "\r\n</CISLSAVE>";
    /// Eva saves a code-list row while another holds the code list for himself, so that the server's write
    /// of it fails.
    const auto saveWhileHeld = [&](qsizetype lines) {
        const Lock held = Lock::table(Database::at("DATA"), "SKCISL01");
        send(*eva, save);
        for (int wait = 0; wait < 100 && errorLines().size() < lines; ++wait)
            QThread::msleep(100);
    };
    saveWhileHeld(3);
    const QStringList lines = errorLines();
    ASSERT_THAT(lines, SizeIs(3)) << readText("SRV_ERR.TXT").toStdString();
    EXPECT_THAT(lines[0].toStdString(), MatchesRegex("[0-9].* Tabulku SKCISL01 .+"))
        << "the date and time and the error's message";
    for (const int indented : {1, 2})
        EXPECT_THAT(lines[indented].toStdString(), MatchesRegex(" {16}.*")) << indented;
    EXPECT_THAT(lines[1].toStdString(), MatchesRegex(" {16}[^ ].*")) << "the step that failed";

    std::unique_ptr<ExchangeClient> adam = client("ADAM");
    ASSERT_TRUE(adam->connected());
    EXPECT_EQ(fetch(*adam, send(*adam, message)), messageDeclaration) << "the server serves on";

    // The log only grows: a second failure adds its three lines after the first ones.
    eva = client("EVA");
    saveWhileHeld(6);
    EXPECT_THAT(errorLines(), SizeIs(6));
    EXPECT_EQ(errorLines().mid(0, 3), lines);
}

// A failed step is abandoned and recorded, and leaves nothing behind: the run goes on, and a client that was
// connected meanwhile is served on the same connection, so that one user's failing save drops nobody.
TEST_F(ExchangeServer, AFailedStepIsAbandonedAndTheRunServesTheNextRequestOfAnotherClient) {
    std::unique_ptr<ExchangeClient> adam = client("ADAM");
    ASSERT_TRUE(adam->connected());
    std::unique_ptr<ExchangeClient> eva = client("EVA");
    Cursor cards = openTable("DATA\\SKCISL01", "kod");
    {
        const Lock held = Lock::table(Database::at("DATA"), "SKCISL01");
        send(*eva, messageDeclaration + "\r\n<CISLSAVE=\"SKCISL\" >\r\n" +
                       rowElement("DOKLDATA", Record(cards.newRecord()).set({{skcisl::kod, "A2"}})) +
                       "\r\n</CISLSAVE>");
        for (int wait = 0; wait < 100 && !fileExists("SRV_ERR.TXT"); ++wait)
            QThread::msleep(100);
    }
    ASSERT_TRUE(fileExists("SRV_ERR.TXT"));
    EXPECT_EQ(fetch(*adam, send(*adam, message)), messageDeclaration) << "the same run serves him on";
    const QString log = readText("SRV.TXT");
    EXPECT_THAT(linesMatching(log, "ii .+ Server ukončen [0-9]+"), IsEmpty()) << log.toStdString();
    EXPECT_THAT(linesMatching(log, "ii .+ Server spuštěn [0-9]+"), SizeIs(1)) << log.toStdString();
    EXPECT_TRUE(server_->isRunning());
}

} // namespace
} // namespace tavelorn
