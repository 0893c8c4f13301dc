/*
 * Drives a running exchange server over loopback, with raw control lines through bare() and
 * through ExchangeClient, and checks whom it serves, what it refuses and what it logs. An upload
 * takes two connections: SEND with a length on the control connection brings back a port and a
 * token, the packed message goes to that port after the token line, and the result returns on the
 * control connection. A stored message yields a reference, with which RECI fetches the answer. The
 * tests also change user rows, the session and the clock beside the live server, so the order of
 * these changes and of the client's commands is what most of them are about. Each test restores or
 * finishes a state before it relies on the next one.
 */
#include "codelists/users/exclusive_mode.h"
#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "exchange/module.h"
#include "exchange/transport/client.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/payload.h"
#include "exchange/transport/wire.h"
#include "exchange_server_fixture.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syexci.h"
#include "handles/sylusk.h"
#include "platform/files/compression.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/sockets/sockets.h"
#include "platform/values/code_page.h"
#include "programs/exchange_goods.h"
#include "support/child_process.h"
#include "support/test_shell.h"

#include <QDirIterator>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <thread>

#include "support/socket_relay.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// Three states of a connection are told apart by the answer: NOLOGIN before a login, LOGINERR for
// a failed one, and NORIGHT for a user who is in but may not do what is asked.
TEST_F(ExchangeServer, ClientsThatHaveNotLoggedInGetNothingAndCannotStopIt) {
    std::unique_ptr<Connection> stranger = bare();
    ASSERT_TRUE(stranger);
    // The length in SEND is right-aligned in ten characters, here eight spaces and 57, so the line
    // is well formed and is refused for want of a login, not for its shape.
    for (const QString line : {"SEND         57", "RECI OABCDEFG", "STOP_SERVER"})
        EXPECT_EQ(answer(*stranger, line), "NOLOGIN") << line;
    // USER is sent without waiting for an answer, since the verdict on name and password comes
    // after PASS.
    stranger->send("USER EVA\r\n", 1000);
    EXPECT_EQ(answer(*stranger, "PASS omyl"), "LOGINERR");
    EXPECT_FALSE(client("EVA", "omyl")->connected()) << "a wrong password closes the client";

    std::unique_ptr<ExchangeClient> eva = client("EVA");
    ASSERT_TRUE(eva->connected()) << "the server still serves";
    // For a refused command posli returns false and the client's member data holds the server's
    // word; fetched text is found in data2.
    EXPECT_FALSE(eva->posli("STOP_SERVER", {}));
    EXPECT_EQ(eva->member("data")->text(), "NORIGHT");
    EXPECT_TRUE(eva->posli("RECI OABCDEFG", {})) << "a fetch of nothing is not refused, and gives nothing";
    EXPECT_EQ(eva->member("data2")->text(), "");
    EXPECT_TRUE(client("ADAM")->connected()) << "Eva may not stop it";
    std::unique_ptr<Connection> bareEva = bare();
    ASSERT_TRUE(bareEva);
    bareEva->send("USER EVA\r\n", 1000);
    EXPECT_TRUE(answer(*bareEva, "PASS trimola").startsWith("LOGINOK"));
    // This reference is a path that climbs out of a folder. It gets the same reply as a reference
    // with no answer waiting: a RECIPORT line whose ten-character length field ends in 0.
    const QString nothing = answer(*bareEva, "RECI ..\\SRV");
    EXPECT_TRUE(nothing.startsWith("RECIPORT ") && nothing.endsWith("         0"))
        << nothing.toStdString() << ": what names no answer is answered with nothing, at once";
}

// Login and the right to exchange are checked separately: this user connects, yet both SEND and
// STOP_SERVER come back with NORIGHT.
TEST_F(ExchangeServer, WithoutTheRightAUserGetsNothing) {
    std::unique_ptr<ExchangeClient> ondra = client("spravce");
    ASSERT_TRUE(ondra->connected());
    EXPECT_FALSE(ondra->posli("SEND", message));
    EXPECT_EQ(ondra->member("data")->text(), "NORIGHT");
    EXPECT_FALSE(ondra->posli("STOP_SERVER", {}));
    EXPECT_TRUE(client("EVA")->connected());
}

TEST_F(ExchangeServer, AnAnswerGoesOnceAndOnlyToItsSender) {
    std::unique_ptr<ExchangeClient> eva = client("EVA");
    std::unique_ptr<ExchangeClient> adam = client("ADAM");
    const QString reference = send(*eva, message);
    // A reference is the letter O and seven digits or capitals, eight characters in all. OABCDEFG,
    // used elsewhere in these tests, therefore has a valid shape but names nothing.
    ASSERT_THAT(reference.toStdString(), MatchesRegex("O[0-9A-Z]{7}"));
    // Adam tries first on purpose: Eva's successful fetch after it shows that his attempt neither
    // read her answer nor used it up.
    EXPECT_EQ(fetch(*adam, reference), "");
    EXPECT_EQ(fetch(*eva, reference), messageDeclaration)
        << "a message of nothing known is answered by nothing";
    EXPECT_EQ(fetch(*eva, reference), "") << "and the answer is gone";
    QStringList left;
    // The search covers the start folder with all its subfolders, so neither the received message
    // nor its answer may stay behind as an XML file, wherever the server put it.
    for (QDirIterator file(startFolder(), {"*.XML"}, QDir::Files, QDirIterator::Subdirectories);
         file.hasNext();)
        left << file.next();
    EXPECT_THAT(left, IsEmpty());

    // Adam holds the right that Eva lacks. The child process then reports the stop and ends by
    // itself with code 0.
    EXPECT_TRUE(adam->posli("STOP_SERVER", {}));
    EXPECT_EQ(server_->readLine(), "stopped");
    EXPECT_EQ(server_->wait(), 0);
}

// The order is set by the flags: Adam logs in, the strangers connect, go releases his upload, and
// Eva's rounds begin once trickling shows that a first byte is out.
TEST_F(ExchangeServer, AThousandStrangersAndATrickledUploadLeaveTheLoggedInAnswered) {
    std::unique_ptr<ExchangeClient> eva = client("EVA");
    ASSERT_TRUE(eva->connected());
    // Adam logs in first, and uploads his message a byte at a time once the strangers are there.
    std::atomic<bool> loggedIn = false, go = false, trickling = false, uploaded = false;
    // The thread writes this text and the test reads it after join(), so it needs no atomic. It
    // stays empty if no data connection came about, and the check for SENDOK then fails.
    QString stored;
    std::thread adam([&] {
        std::unique_ptr<Connection> control = bare();
        control->send("USER ADAM\r\n", 1000);
        loggedIn = answer(*control, "PASS trimola") == u"LOGINOK";
        // The login is kept open and idle while the strangers arrive, because a login attempted
        // among them would test something else.
        while (loggedIn && !go)
            QThread::msleep(10);
        const QByteArray packed = ZabalData(message);
        const auto port = readDataPort(answer(*control, "SEND " + lengthText(packed.size())), "SENDPORT");
        std::unique_ptr<Connection> data = port ? Connection::open("127.0.0.1", port->port, 5000) : nullptr;
        if (!data)
            return;
        data->send(port->token + "\r\n", 1000);
        // One byte each 50 ms makes twenty bytes a second, so a message of 200 bytes would take
        // ten seconds. That keeps the upload unfinished during Eva's three rounds.
        for (const char byte : packed) {
            data->send(QByteArray(1, byte), 1000);
            trickling = true;
            QThread::msleep(50);
        }
        // The result comes on the control connection once the last byte is in; the data connection
        // carries the payload alone.
        stored = decode(control->receive(10'000));
        uploaded = true;
    });
    for (int wait = 0; wait < 500 && !loggedIn; ++wait)
        QThread::msleep(10);
    ASSERT_TRUE(loggedIn);
    // Strangers from forty addresses ask for more connections than the server may open files, from ports
    // above those that the system hands out, so that they take none that another test has just found free.
    std::vector<std::unique_ptr<QTcpSocket>> strangers;
    for (int i = 0; i < 1100; ++i) {
        strangers.push_back(std::make_unique<QTcpSocket>());
        const QHostAddress address(QString("127.0.0.%1").arg(2 + i / 28));
        // If the chosen port is taken, the socket is bound to the same address with a port picked
        // by the system, so the spread over addresses is kept.
        if (!strangers.back()->bind(address, quint16(61'000 + i), QAbstractSocket::ReuseAddressHint))
            strangers.back()->bind(address);
        strangers.back()->connectToHost("127.0.0.1", port_);
        // A QTcpSocket connects asynchronously and no event loop runs here, so each one is waited
        // for. The result is ignored, as a stranger that does not get in is no failure of this
        // test.
        strangers.back()->waitForConnected(5000);
    }
    // The server gets half a second to deal with the crowd before Adam's upload starts.
    QThread::msleep(500);
    go = true;
    for (int wait = 0; wait < 500 && !trickling; ++wait)
        QThread::msleep(10);
    // How soon Eva is answered meanwhile is measured by the exchange bench.
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(fetch(*eva, send(*eva, message)), messageDeclaration) << round;
    // This has to be checked before join(), since afterwards the upload is finished and the check
    // would say nothing about Eva having been served during it.
    EXPECT_FALSE(uploaded) << "Eva is answered while Adam's upload is still on its way";
    adam.join();
    EXPECT_THAT(stored.toStdString(), StartsWith("SENDOK")) << "the trickled upload is served too";
    EXPECT_FALSE(fileExists("SRV_ERR.TXT")) << readText("SRV_ERR.TXT").toStdString();
}

// Ten bytes are announced and exactly ten arrive after the token line, so the length is right and
// the refusal is due to the contents, which do not unpack.
TEST_F(ExchangeServer, ADamagedPayloadIsRefused) {
    std::unique_ptr<Connection> control = bare();
    control->send("USER EVA\r\n", 1000);
    ASSERT_EQ(answer(*control, "PASS trimola"), "LOGINOK");
    const std::optional<DataPort> port = readDataPort(answer(*control, "SEND " + lengthText(10)), "SENDPORT");
    ASSERT_TRUE(port);
    std::unique_ptr<Connection> data = Connection::open("127.0.0.1", port->port, 5000);
    ASSERT_TRUE(data);
    // The token line ties this data connection to the upload announced on the control connection,
    // and must come before the payload.
    data->send(port->token + "\r\n0123456789", 1000);
    data->close();
    EXPECT_THAT(decode(control->receive(5000)).toStdString(), StartsWith("SENDERR"));
}

TEST_F(ExchangeServer, AUserWhomTheLoginWindowRefusesIsRefusedHereToo) {
    /// What the server answers the password and, after a refusal, a message sent all the same.
    const auto logsIn = [this](const QString& name) {
        std::unique_ptr<Connection> control = bare();
        control->send(encode("USER " + name + "\r\n"), 1000);
        const QString login = answer(*control, "PASS trimola");
        // A refusal gives both answers joined, as in "LOGINERR NOLOGIN", which proves that the
        // connection is not logged in behind the error. After LOGINOK no SEND follows, so that no
        // announced upload is left waiting.
        return login == u"LOGINOK" ? login : login + " " + answer(*control, "SEND " + lengthText(10));
    };
    Cursor eva = openTable(sylusk::table, "jmeno");
    ASSERT_TRUE(eva.seek("EVA", 1));
    // The row is changed while the same server process runs, so each of the six states must be
    // read anew at login and not remembered from an earlier one.
    for (const QString state : {"B", "U", "C", "F", "D", "E"}) {
        eva.update({{sylusk::status, state}});
        EXPECT_EQ(logsIn("EVA"), "LOGINERR NOLOGIN") << state;
    }
    // Eva's row still holds E, the last state of the loop, so ExchangeClient is refused as the raw
    // connection was.
    EXPECT_FALSE(client("EVA")->connected());

    eva.update({{sylusk::status, "P"}});
    ASSERT_EQ(logsIn("EVA"), "LOGINOK");
    // Adam asks for the exclusive mode while the server's own login lives: the others are kept out.
    session().gfino = 1;
    session().gaktjmeno = "ADAM";
    // The request returns false because the server's own login is alive, but it has an effect all
    // the same: it changes the state of the other users, as the next lines show.
    EXPECT_FALSE(requestExclusiveMode());
    // The request changed the row by another way than this cursor, which has to read it again
    // before its state is compared.
    eva.refresh();
    EXPECT_EQ(eva[sylusk::status], "C");
    EXPECT_EQ(logsIn("EVA"), "LOGINERR NOLOGIN");
    EXPECT_FALSE(client("EVA")->connected());
    // The user who asked for the exclusive mode is still let in; Eva comes back only after
    // returnToSharedMode().
    EXPECT_EQ(logsIn("ADAM"), "LOGINOK");
    returnToSharedMode();
    EXPECT_EQ(logsIn("EVA"), "LOGINOK");
}

// A login is checked again at each step and not just at PASS. Every case keeps Eva out while she
// has four logins open, each at a different point of the exchange, and then lets her in again for
// the next case.
TEST_F(ExchangeServer, ALoginThatIsInEndsOnceTheUserIsKeptOut) {
    const QByteArray packed = *compressBytes(encode(message), 6);
    Cursor users = openTable(sylusk::table, "jmeno");
    // Both helpers move the one cursor, so each seeks its user first and none may count on where
    // the last call left it.
    const auto stateOf = [&](const QString& name) {
        EXPECT_TRUE(users.seek(name, 1));
        return QString(users[sylusk::status]);
    };
    // The supplied states are remembered before the first case, so that letIn puts back what was
    // there and not an assumed value.
    const QString evaWas = stateOf("EVA"), adamWas = stateOf("ADAM");
    const auto setState = [&](const QString& name, const QString& state) {
        // ASSERT_TRUE leaves just this lambda when the user is missing, which keeps the update
        // from touching whatever row the cursor stands on.
        ASSERT_TRUE(users.seek(name, 1));
        users.update({{sylusk::status, state}});
    };
    session().gfino = 1;
    session().gaktjmeno = "ADAM";
    // The two functions of a case must cancel each other out, as the next case and the login of
    // Adam depend on the state left behind.
    const struct {
        const char* what;
        std::function<void()> keepOut, letIn;
    } cases[] = {
        {"the administrator blocks her", [&] { setState("EVA", "B"); }, [&] { setState("EVA", evaWas); }},
        // While the server's own login lives, Adam's request keeps the others out but does not hold the firm.
        {"another asks for the exclusive mode", [] { EXPECT_FALSE(requestExclusiveMode()); },
         [] { returnToSharedMode(); }},
        // As closing a year or swapping restored data does, once nobody else is in.
        {"the firm is held for another", [&] { setState("ADAM", "V"); }, [&] { setState("ADAM", adamWas); }},
    };
    const auto answerFiles = [] {
        int count = 0;
        // hasNext() does not move the iterator, so the call of next() in the loop's step is what
        // makes the count end.
        for (QDirIterator file(startFolder(), {"*.XML"}, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext(); file.next())
            ++count;
        return count;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Before her message is announced, while it comes, and before her answer is fetched.
        std::unique_ptr<Connection> announcing = loggedIn("EVA");
        std::unique_ptr<Connection> uploading = loggedIn("EVA");
        std::unique_ptr<Connection> fetching = loggedIn("EVA");
        std::unique_ptr<ExchangeClient> eva = client("EVA");
        ASSERT_TRUE(eva->connected());
        // The result of an upload reads SENDOK and holds the reference after OUT=, which is cut
        // out below to fetch the answer.
        const QString sent = upload(*fetching, packed);
        ASSERT_THAT(sent.toStdString(), StartsWith("SENDOK"));
        // Answers left from earlier cases are counted too, so the later comparison is with this
        // number and not with a fixed one.
        const int waiting = answerFiles();
        // The port and token are granted while Eva is still allowed in. Her payload arrives after
        // she is kept out, which tests the second check, made when the data has come.
        const std::optional<DataPort> port =
            readDataPort(answer(*uploading, "SEND " + lengthText(packed.size())), "SENDPORT");
        ASSERT_TRUE(port);

        c.keepOut();
        std::unique_ptr<Connection> data = Connection::open("127.0.0.1", port->port, 5000);
        ASSERT_TRUE(data);
        data->send(port->token + "\r\n" + packed, 5000);
        data->close();
        EXPECT_EQ(decode(uploading->receive(30000)), "LOGINERR") << "her message is not processed";
        EXPECT_EQ(answer(*announcing, "SEND " + lengthText(packed.size())), "LOGINERR");
        // Adding 4 steps over the characters OUT= themselves, so the rest of the text is the
        // reference.
        EXPECT_EQ(answer(*fetching, "RECI " + sent.mid(sent.indexOf("OUT=") + 4)), "LOGINERR");
        EXPECT_FALSE(eva->posli("SEND", message));
        EXPECT_EQ(eva->member("data")->text(), "LOGINERR");
        // The answer is empty, whereas a connection that is open without a login would get
        // NOLOGIN: after LOGINERR these connections serve no further command.
        for (Connection* control : {announcing.get(), uploading.get(), fetching.get()})
            EXPECT_EQ(answer(*control, "RECI OABCDEFG"), "") << "and she is logged out";
        // An unchanged count shows two things: the refused uploads left no new answer, and the
        // refused fetch did not use up the one that waits.
        EXPECT_EQ(answerFiles(), waiting);
        EXPECT_FALSE(client("EVA")->connected());
        EXPECT_TRUE(client("ADAM")->connected());

        c.letIn();
        // A new login is made here, because those opened before were ended and do not come back
        // with the state.
        EXPECT_THAT(upload(*loggedIn("EVA"), packed).toStdString(), StartsWith("SENDOK"));
    }
    // Three cases with four logins each, the three raw connections and the ExchangeClient, make
    // twelve cancelled logins, each logged once.
    EXPECT_THAT(readText("SRV.TXT").count("Přihlášení zrušeno EVA"), 3 * 4);
}

TEST_F(ExchangeServer, PasswordsCannotBeGuessedWithoutEnd) {
    // Every attempt opens a connection of its own, so the server has to count by name and address;
    // a count kept for a connection would start again each time.
    const auto logIn = [this](const QString& name, const QString& password) {
        std::unique_ptr<Connection> control = bare();
        control->send(encode("USER " + name + "\r\n"), 1000);
        return answer(*control, "PASS " + password);
    };
    // Fifteen wrong passwords as fast as new connections take them: after a few the name is held back, and
    // then even the right password is not tried.
    for (int guess = 0; guess < 15; ++guess)
        EXPECT_EQ(logIn("EVA", "omyl" + QString::number(guess)), "LOGINERR") << guess;
    // The name is written in another case than in the guesses and is held back all the same, so
    // changing the case of letters does not give a fresh count.
    EXPECT_EQ(logIn("Eva", "trimola"), "LOGINERR") << "held back";
    EXPECT_EQ(logIn("ADAM", "trimola"), "LOGINOK") << "another name is not";
    later(60);
    EXPECT_EQ(logIn("EVA", "trimola"), "LOGINOK") << "the hold has passed";

    // The right password forgot the wrong ones. Ten more, each once the hold before it has passed, lock the
    // name for a quarter of an hour.
    for (int guess = 0; guess < 10; ++guess) {
        // A password sent during a hold is not tried and does not count. Without this wait the ten
        // guesses would not add up to the ten failures that lock the name.
        later(60);
        EXPECT_EQ(logIn("EVA", "omyl"), "LOGINERR") << guess;
    }
    later(60);
    // Sixty seconds were enough for each hold before, but not for the lock, which lasts fifteen
    // minutes; that difference tells the two apart.
    EXPECT_EQ(logIn("EVA", "trimola"), "LOGINERR") << "locked";
    later(15 * 60);
    EXPECT_EQ(logIn("EVA", "trimola"), "LOGINOK") << "the lock has passed";

    // Sixteen wrong passwords have come from this address so far; thirty lock it, whatever names they try.
    for (int guess = 0; guess < 14; ++guess) {
        later(60);
        // Each guess names another user, so no name collects enough failures for a hold and just
        // the address adds up. Of the first fifteen guesses six were tried, ten more followed, and
        // these fourteen make thirty.
        EXPECT_EQ(logIn("HOST" + QString::number(guess), "omyl"), "LOGINERR") << guess;
    }
    later(60);
    // Adam's name has no failures and his password is right, so the refusal can come from the
    // address alone. The successful logins in between did not clear the count of the address.
    EXPECT_EQ(logIn("ADAM", "trimola"), "LOGINERR") << "the address is locked";
    later(15 * 60);
    EXPECT_EQ(logIn("ADAM", "trimola"), "LOGINOK");

    const QString log = readText("SRV.TXT");
    for (const char* told : {"Jméno EVA pozdrženo na 1 s po 6 chybných heslech",
                             "Heslo pro Eva z 127.0.0.1 nezkoušeno: přihlášení pozdrženo ještě 1 s",
                             "Jméno EVA zamčeno na 15 min po 10 chybných heslech",
                             "Adresa 127.0.0.1 zamčena na 15 min po 30 chybných heslech"})
        EXPECT_TRUE(log.contains(told)) << told;
    // All the wrong passwords begin with this text, from omyl0 to omyl14, so one search covers
    // them.
    EXPECT_FALSE(log.contains("omyl")) << "no password is logged";
}

/// The server of a firm whose messages may unpack to one megabyte at most.
class ExchangeServerOfSmallMessages : public ExchangeServer {
protected:
    // The setting is in megabytes, and the log lines checked below show the bound in bytes: 1 MB
    // is 1048576 B.
    ExchangeServerOfSmallMessages() : ExchangeServer("<TCPZpravaMaxMB>1</TCPZpravaMaxMB>") {}
};

TEST_F(ExchangeServerOfSmallMessages, AMessageThatWouldPassItsBoundIsRefusedBeforeItIsUnpacked) {
    QString varied = message;
    // The fixed seed makes the text the same in each run, so its packed size, which must stay
    // below the bound, does not vary either.
    QRandomGenerator digits(86);
    // The shift binds tighter than the comparison, so text is added until it has 2 << 20, that is
    // 2097152, characters.
    while (varied.size() < 2 << 20)
        varied += "\r\n<NEZNAMY=\"" + QString::number(digits.bounded(100'000'000)) + "\"/>";
    // The two refused messages are small as sent and too large once unpacked, one by ordinary text
    // and one by an extreme ratio, so the sent length alone cannot reveal them.
    const struct {
        const char* what;
        QByteArray packed;
        const char* answer;
    } cases[] = {
        {"a message within the bound", *compressBytes(encode(message), 6), "SENDOK"},
        {"two megabytes of varied text, packed to far less than one", *compressBytes(encode(varied), 6),
         "SENDERR"},
        {"a bomb: four megabytes of zeros packed to a few kilobytes",
         *compressBytes(QByteArray(4 << 20, 0), 9), "SENDERR"},
    };
    std::unique_ptr<Connection> control = loggedIn("EVA");
    for (const auto& c : cases) {
        // A packed size above one megabyte would be refused at the announcement, and the case
        // would then not reach the check on unpacking.
        ASSERT_LT(c.packed.size(), 1 << 20) << c.what;
        EXPECT_THAT(upload(*control, c.packed).toStdString(), StartsWith(c.answer)) << c.what;
    }
    // One byte over the bound, 1048577, is refused in place of a port, before any data is sent.
    EXPECT_EQ(answer(*control, "SEND " + lengthText((1 << 20) + 1)), "SENDERR")
        << "a longer message is refused as it is announced";
    EXPECT_THAT(upload(*control, cases[0].packed).toStdString(), StartsWith("SENDOK"))
        << "she is still served";
    const QString log = readText("SRV.TXT");
    // The two texts differ, so the log shows which check refused a message: the one on the
    // unpacked size or the one on the announced length.
    for (const char* told : {"rozbalená by přesáhla 1048576 B", "ohlášená délka 1048577 přesahuje 1048576 B"})
        EXPECT_TRUE(log.contains(told)) << told;
}

TEST_F(ExchangeServer, AClientGetsTheRowsChangedSinceItsReference) {
    const DateTime reference(Date(2026, 3, 16), 9, 0, 0);
    // Each removal leaves another row first, so top() is asked again until the table is empty.
    // After that, just the two rows inserted below say which lists are exported.
    for (Cursor settings = openTable("DATA\\SYEXCI00"); settings.top();)
        settings.remove(asSupplied());
    openTable("DATA\\SYEXCI00")
        .insert({{syexci::soubor, "SKCISL01"}, {syexci::import, "SKCISL"}, {syexci::exportovat, "A"}},
                asSupplied());
    // This row leaves exportovat unset, so OBPRTN is not given out although its record below
    // changed a minute after the reference.
    openTable("DATA\\SYEXCI00")
        .insert({{syexci::soubor, "OBPRTN01"}, {syexci::import, "OBPRTN"}}, asSupplied());
    // The four rows surround the reference: exactly at it, 3600 seconds before, with no time of
    // change at all, and 600 seconds after.
    for (const auto& [code, changed] : std::vector<std::pair<QString, DateTime>>{
             {"A1", reference}, {"A2", reference - 3600}, {"A3", DateTime()}, {"A4", reference + 600}})
        openTable("DATA\\SKCISL01").insert({{skcisl::kod, code}, {skcisl::datopra, changed}}, asSupplied());
    openTable("DATA\\OBPRTN01")
        .insert({{obprtn::kod, "ALFA"}, {obprtn::datopra, reference + 60}}, asSupplied());
    // A cancelled item keeps its key in lower case, and goes so that the client cancels it too.
    openTable("DATA\\SKUCHB01")
        .insert({{skuchb::cislouc, "fv010000000100000001"},
                 {skuchb::zruseno, true},
                 {skuchb::datopra, reference + 5}},
                asSupplied());
    openTable("DATA\\SYDESC01")
        .insert({{sydesc::doklad, DocumentNumber("FV0100000001")},
                 {sydesc::typ, "A0"},
                 {sydesc::datopra, reference}},
                asSupplied());
    // One second before the reference is the nearest that must stay out, while the document
    // changed exactly at it goes.
    openTable("DATA\\SYDESC01")
        .insert({{sydesc::doklad, DocumentNumber("FV0100000002")},
                 {sydesc::typ, "A0"},
                 {sydesc::datopra, reference - 1}},
                asSupplied());
    openTable("DATA\\SKROHB01")
        .insert({{skrohb::cisloro, "0100000001"}, {skrohb::kod, "A1"}, {skrohb::datopra, reference + 5}},
                asSupplied());

    std::unique_ptr<ExchangeClient> eva = client("EVA");
    // The time of change is compared with "not earlier than", so A1 is included. An empty
    // reference lets in every row that has a time, and A3, which has none, stays out even then.
    // SKCENY has no settings row and gives nothing. The DENIAKT rows come although their tables
    // have no settings row either.
    const struct {
        QString request, block;
        QStringList rows;
    } cases[] = {
        {R"(<CISLAKT="16.03.2026 09:00:00"/>)", "CISLRET", {"SKCISL A1", "SKCISL A4"}},
        {R"(<CISLAKT=""/>)", "CISLRET", {"SKCISL A1", "SKCISL A2", "SKCISL A4"}},
        {R"(<CISL1AKT="16.03.2026 09:00:00" SOUBOR="OBPRTN"/>)", "CISLRET", {}},
        {R"(<CISL1AKT="16.03.2026 09:00:00" SOUBOR="SKCENY"/>)", "CISLRET", {}},
        {R"(<DENIAKT="16.03.2026 09:00:00"/>)",
         "DENIRET",
         {"SKUCHB fv010000000100000001", "SKROHB 0100000001", "SYDESC FV0100000001"}},
    };
    for (const auto& c : cases) {
        const QString answer = fetch(*eva, send(*eva, messageDeclaration + "\r\n" + c.request));
        // The comparison includes the order of the rows, so the tables in a DENIRET block must
        // follow one another as listed.
        EXPECT_THAT(rowsOf(answer, c.block), ElementsAreArray(c.rows)) << c.request;
        // The head is expected for empty lists too, as for OBPRTN and SKCENY, so a client gets a
        // new reference time even when nothing has changed.
        EXPECT_THAT(answer.toStdString(),
                    HasSubstr("<" + c.block.toStdString() + "=\"16.03.2026 09:30:00\">"))
            << "the head holds the server's time, taken before the rows";
    }
    const QString documents =
        fetch(*eva, send(*eva, messageDeclaration + "\r\n" + R"(<DENIAKT="16.03.2026 09:00:00"/>)"));
    // The cancelled item travels with its flag set, which tells the client more than the
    // lower-case key alone.
    EXPECT_THAT(documents.toStdString(), HasSubstr(R"(ZRUSENO=".T.")"));
}

} // namespace
} // namespace tavelorn
