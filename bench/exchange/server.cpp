// A client of the exchange server on loopback, the server a process of its own with an installation of its
// own. A first login that carries 50,000 items and 20,000 partners applies them in at most 1.5 times what it
// takes to copy the same rows from one store into another, and an issued invoice saved through the server
// costs at most three times what the same invoice costs saved here.

#include "core/context/unit.h"
#include "core/exchange_client.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "exchange/programs/exchange_goods.h"
#include "exchange/transport/server_replies.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/sockets/sockets.h"
#include "platform/tables/transaction.h"
#include "platform/values/clock.h"
#include "shell/start/exchange_modes.h"
#include "support/child_process.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/trials/trial_firm.h"
#include "support/workstation_login.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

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

const bool registered = addRun("exchange_server", &serverExchange);

} // namespace
} // namespace tavelorn::bench
