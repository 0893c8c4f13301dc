// A client of the exchange server on loopback, the server a process of its own with an installation of its
// own. A first login that carries 50,000 items and 20,000 partners applies them in at most 1.5 times what it
// takes to copy the same rows from one store into another, and an issued invoice saved through the server
// costs at most three times what the same invoice costs saved here. While 1,100 strangers from forty loopback
// addresses ask for connections that never log in, more than the server's 1,024 open files would hold (it
// keeps those that its bound of connections leaves room for and closes the rest as they come), and another
// user trickles an upload a byte at a time, a logged-in user's message and the fetch of its answer take at
// most a second, and at most three times what they take with nobody else at the server.

#include "core/context/unit.h"
#include "core/exchange_client.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "exchange/programs/exchange_goods.h"
#include "exchange/transport/client.h"
#include "exchange/transport/message_text.h"
#include "exchange/transport/payload.h"
#include "exchange/transport/server_replies.h"
#include "exchange/transport/wire.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/sockets/sockets.h"
#include "platform/tables/transaction.h"
#include "platform/values/clock.h"
#include "platform/values/code_page.h"
#include "shell/start/exchange_modes.h"
#include "support/child_process.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/trials/trial_firm.h"
#include "support/workstation_login.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

namespace tavelorn::bench {
namespace {

constexpr int items = 50'000;
constexpr int partners = 20'000;
constexpr int saves = 60;

quint16 freePort() {
    Listener probe;
    probe.listen(0, true);
    return probe.port();
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    return values[values.size() / 2];
}

/// The code lists that the server's firm has and its client lacks, as their editors would save them.
void fillCodeLists(Database& firm) {
    Bookkeeper books(firm);
    Transaction together(firm);
    for (int item = 0; item < items; ++item)
        books.addItem("Z" + QString::number(item), {{skcisl::popis, "Zboží číslo " + QString::number(item)},
                                                    {skcisl::datopra, Clock::now()}});
    for (int partner = 0; partner < partners; ++partner)
        books.addPartner("P" + QString::number(partner),
                         {{obprtn::mesto, "Brno"}, {obprtn::datopra, Clock::now()}});
    together.commit();
}

/// Seconds of reading the tables' rows from one store and writing them into new tables of another, in one
/// transaction: the plainest copy that the store layer gives.
double copyRows(Database& from, const QStringList& tables) {
    const QTemporaryDir folder("/var/tmp/tavelorn-copy-XXXXXX");
    Database& to = Database::createAt(folder.path() + "/KOPIE");
    for (const QString& table : tables)
        to.create(from.definition(table));
    const double took = secondsOf([&] {
        Transaction together(to);
        for (const QString& table : tables) {
            Cursor target = to.open(table);
            for (const Record& row : from.open(table).all())
                target.insert(row, asSupplied());
        }
        together.commit();
    });
    Database::close(to.folder());
    return took;
}

/// The median seconds of saving an invoice of two items through its window, each a new one.
double invoiceSaves(TrialListener& listener) {
    std::vector<double> times;
    for (int save = 0; save < saves; ++save) {
        const auto window = std::dynamic_pointer_cast<basedoklad>(openNewDocument("FV", "01"));
        if (!window)
            throw Error("The window of a new invoice did not open.");
        enterInvoice(window->document(), {{"A1", 1, 500}, {"A1", 2, 450}});
        listener.heard.clear();
        bool saved = false;
        times.push_back(secondsOf([&] { saved = window->ulozit(); }));
        if (!saved)
            throw Error("An invoice was not saved: " + listener.heard.join(" / "));
    }
    return median(times);
}

int rowsOf(const QString& table) {
    return int(session().firm().open(table).all().records().size());
}

void serverExchange() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    Clock::set(DateTime(Date(2026, 3, 16), 9, 30));
    const TestInstallation installation;
    const Desktop desktop;
    TrialListener listener;
    registry().clear(); // the whole program registers its names anew, as it does at its start
    const std::unique_ptr<yksystem> application = logInAsWorkstation("_SPRAVCE");
    if (!application)
        throw Error("The client did not log in.");
    grantExchangeRights("_SPRAVCE");
    Bookkeeper books(session().firm());
    stockGoods(books);
    books.write("FP", {{"A1", 10'000, 200}});

    // The server's installation is a copy of the client's; it then gets the code lists and numbers its
    // invoices from 1001, so that its documents are not the client's local ones.
    // Not in the start folder, which is the client's.
    const QTemporaryDir server("/var/tmp/tavelorn-server-XXXXXX");
    std::filesystem::copy(startFolder().toStdString(), server.path().toStdString(),
                          std::filesystem::copy_options::recursive);
    const QString serverFirm =
        server.path() + "/" + QDir(startFolder()).relativeFilePath(session().firm().folder());
    Database& served = Database::at(serverFirm);
    fillCodeLists(served);
    Cursor units = Unit(served, "FV", "01").open(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update({{syjedn::ident, 1000}, {syjedn::dident, 1000}});
    const double copied = copyRows(served, {"SKCISL01", "OBPRTN01"});
    Database::close(serverFirm);

    const quint16 port = freePort();
    // The server's clock runs, as a real one does: stopped, every answer would carry again every row changed
    // since it stopped.
    ChildProcess station("exchange_server_station", {"_SPRAVCE", QString::number(port), "running"},
                         server.path());
    if (station.readLine() != "ready")
        throw Error("The server did not start.");
    for (int tries = 0; tries < 50 && !Connection::open("127.0.0.1", port, 100); ++tries)
        QThread::msleep(100);

    const double local = invoiceSaves(listener);

    // Over TLS, as a client across the network goes, to the server whose certificate it made at its start.
    writeText("tcp_comm.ini", "<TCPSrv>127.0.0.1</TCPSrv><TCPPort>" + QString::number(port) +
                                  "</TCPPort><TLSCertifikat>" + server.path() +
                                  "/TCPSRV.CRT</TLSCertifikat>");
    rememberExchangeLogin("spravce", "trimola");
    application->tcp_client = true;
    // The first login's request and answer, and then its apply, as joining the server does them in one.
    std::optional<QString> answer;
    const double fetched = secondsOf([&] { answer = exchangeServerReply("CISLAKT", {}, ""); });
    if (!answer)
        throw Error("The server did not answer the first login: " + listener.heard.join(" / "));
    const double applied = secondsOf([&] { GENER_XML(1, "CISLZPR", *answer); });
    if (rowsOf("SKCISL01") < items || rowsOf("OBPRTN01") < partners)
        throw Error("The first login did not bring all the code lists.");

    const double throughServer = invoiceSaves(listener);
    ZAVRI_TCP_OBJ();
    station.kill();
    Clock::set({});

    std::cout << "first login of " << items << " items and " << partners << " partners: request and answer "
              << fetched << " s, applied " << applied << " s; copied between stores " << copied << " s\n"
              << "median save of an invoice of " << saves << ": here " << local * 1000
              << " ms, through the server " << throughServer * 1000 << " ms\n";
    report("exchange_first_login_apply_against_copying_its_rows", applied / copied, 1.5);
    report("exchange_save_through_the_server_against_a_local_one", throughServer / local, 3);
}

constexpr int strangers = 1100;
constexpr int strangersPerAddress = 28;
constexpr int roundTrips = 21;
/// Between two bytes of the trickled upload.
constexpr int trickleMs = 50;

/// A user of the installation, a copy of the administrator's row, with the right to exchange through the
/// server; the administrator's password is everybody's here.
void addExchangeUser(const QString& name) {
    Cursor row = openTable(sylusk::table, "jmeno");
    row.seek("_SPRAVCE", 1);
    row.insert(
        Record(row.record()).set({{sylusk::jmeno, name}, {sylusk::uzjmeno, name}, {sylusk::nrrec, 0}}));
    grantSystemRight(name, "TCPPRACE");
}

/// The median seconds of a message sent and its answer fetched, as a client does one after the other.
double sendAndFetch(ExchangeClient& client) {
    const QString message = messageDeclaration + "\r\n<NEZNAMY=\"1\"/>";
    std::vector<double> times;
    for (int round = 0; round < roundTrips; ++round) {
        QString answer;
        times.push_back(secondsOf([&] {
            const Scope lent{{"commreference", Value("")}};
            if (!client.posli("SEND", message))
                throw Error("The server did not take a message: " + client.member("data")->text());
            client.posli("RECI " + lent["commreference"].text(), {});
            answer = client.member("data2")->text();
        }));
        // A message of nothing known is answered by its declaration alone.
        if (answer != messageDeclaration)
            throw Error("A message through the server was answered wrongly: " + answer);
        // Spread over several bytes of the trickle, so that the server meets them between its messages.
        QThread::msleep(trickleMs);
    }
    return median(times);
}

/// A logged-in user who uploads a message a byte at a time on a thread of its own, and sends the rest at once
/// when told to hurry, so that the server is still waiting for the upload while the others are timed.
class TrickledUpload {
public:
    TrickledUpload(quint16 port, const QString& user) : thread_([this, port, user] { run(port, user); }) {}
    ~TrickledUpload() {
        go = hurry = true;
        thread_.join();
    }

    std::atomic<bool> loggedIn = false, go = false, hurry = false, finished = false;
    std::atomic<int> trickled = 0;
    /// The server's reply once the upload is done, or why it failed.
    QString reply;

    /// Waits for the thread to have done what it was told, or for its failure.
    void waitFor(const std::atomic<bool>& state) const {
        while (!state && !finished)
            QThread::msleep(10);
    }

private:
    static QString answer(Connection& connection, const QString& line) {
        connection.send(encode(line + "\r\n"), 1000);
        return decode(connection.receive(5000));
    }

    void run(quint16 port, const QString& user) {
        std::unique_ptr<Connection> control = Connection::open("127.0.0.1", port, 5000);
        if (control)
            control->send(encode("USER " + user + "\r\n"), 1000);
        if (!control || (reply = answer(*control, "PASS trimola")) != u"LOGINOK") {
            finished = true;
            return;
        }
        loggedIn = true;
        while (!go)
            QThread::msleep(10);
        const QByteArray packed = ZabalData(longMessage());
        reply = answer(*control, "SEND " + lengthText(packed.size()));
        const std::optional<DataPort> dataPort = readDataPort(reply, "SENDPORT");
        std::unique_ptr<Connection> data =
            dataPort ? Connection::open("127.0.0.1", dataPort->port, 5000) : nullptr;
        if (!data) {
            finished = true;
            return;
        }
        data->send(dataPort->token + "\r\n", 1000);
        for (; trickled < packed.size() && !hurry; ++trickled) {
            data->send(packed.mid(trickled, 1), 1000);
            QThread::msleep(trickleMs);
        }
        data->send(packed.mid(trickled), 5000);
        reply = decode(control->receive(30'000));
        finished = true;
    }

    /// A message that still packs into far more bytes than are trickled while the others are timed.
    static QString longMessage() {
        QString message = messageDeclaration;
        for (int line = 0; line < 200; ++line)
            message += "\r\n<NEZNAMY=\"" + QString::number(QRandomGenerator::global()->generate64()) + "\"/>";
        return message;
    }

    std::thread thread_;
};

/// Connections that never log in, from many loopback addresses, held open until this ends. They come from
/// ports above those that the system hands out, so that they take none that another program has just found
/// free.
std::vector<std::unique_ptr<QTcpSocket>> connectStrangers(quint16 port) {
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < strangers; ++i) {
        held.push_back(std::make_unique<QTcpSocket>());
        const QHostAddress address(QString("127.0.0.%1").arg(2 + i / strangersPerAddress));
        if (!held.back()->bind(address, quint16(61'000 + i), QAbstractSocket::ReuseAddressHint))
            held.back()->bind(address);
        held.back()->connectToHost("127.0.0.1", port);
        held.back()->waitForConnected(5000);
    }
    return held;
}

void serverUnderStrangers() {
    TemporaryFolder::placeAllIn("/var/tmp");
    const TestInstallation installation;
    const Desktop desktop;
    for (const QString name : {"EVA", "ADAM"})
        addExchangeUser(name);
    // Plain, so that the figure is the server loop's and not the TLS handshakes'.
    writeText("tcp_comm.ini", "<TCPNesifrovane>ANO</TCPNesifrovane>");
    const quint16 port = freePort();
    // As many open files as a system usually allows a program: the strangers ask for more.
    qputenv("STATION_OPEN_FILES", "1024");
    ChildProcess station("exchange_server_station", {"_SPRAVCE", QString::number(port), "running"});
    qunsetenv("STATION_OPEN_FILES");
    if (station.readLine() != "ready")
        throw Error("The server did not start.");
    for (int tries = 0; tries < 50 && !Connection::open("127.0.0.1", port, 100); ++tries)
        QThread::msleep(100);

    ExchangeClient eva("127.0.0.1", port, 5, std::nullopt);
    if (!eva.connect("EVA", "trimola"))
        throw Error("Eva did not log in.");
    const double alone = sendAndFetch(eva);

    TrickledUpload adam(port, "ADAM");
    adam.waitFor(adam.loggedIn);
    if (!adam.loggedIn)
        throw Error("Adam did not log in: " + adam.reply);
    std::vector<std::unique_ptr<QTcpSocket>> held = connectStrangers(port);
    QThread::msleep(500); // for the server to take them
    adam.go = true;
    while (adam.trickled == 0 && !adam.finished)
        QThread::msleep(10);
    const double amongStrangers = sendAndFetch(eva);
    QCoreApplication::processEvents(); // for the sockets to learn which connections the server closed
    const auto stillHeld = std::ranges::count_if(
        held, [](const auto& socket) { return socket->state() == QAbstractSocket::ConnectedState; });
    // Closed once refused or past its time to log in, a connection stays closed: those still open were held
    // all along.
    if (stillHeld == 0)
        throw Error("The server held none of the strangers' connections while the messages were timed.");
    if (adam.finished)
        throw Error("The trickled upload ended before the messages were timed: " + adam.reply);
    const int trickled = adam.trickled;
    adam.hurry = true;
    adam.waitFor(adam.finished);
    if (!adam.reply.startsWith("SENDOK"))
        throw Error("The trickled upload was not served: " + adam.reply);
    held.clear();
    eva.close();
    station.kill();
    if (fileExists("SRV_ERR.TXT"))
        throw Error("The server failed: " + readText("SRV_ERR.TXT"));

    std::cout << "median message and its answer of " << roundTrips << ": with nobody else " << alone * 1000
              << " ms, beside " << strangers << " strangers and an upload trickled (" << trickled
              << " bytes meanwhile, " << stillHeld << " strangers' connections still open) "
              << amongStrangers * 1000 << " ms\n";
    report("exchange_answer_beside_strangers_and_a_trickled_upload_ms", amongStrangers * 1000, 1000);
    report("exchange_answer_beside_strangers_against_nobody_else", amongStrangers / alone, 3);
}

const bool registered = addRun("exchange_server", &serverExchange);
const bool strangersRegistered = addRun("exchange_server_strangers", &serverUnderStrangers);

} // namespace
} // namespace tavelorn::bench
