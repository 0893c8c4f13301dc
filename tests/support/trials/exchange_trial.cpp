// The exchange trial: client installations save through one exchange server, which is killed and started
// again, one of them on a link that drops packets.

#include "core/context/unit.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/sockets/sockets.h"
#include "support/child_process.h"
#include "support/trials/trial_firm.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <filesystem>
#include <map>
#include <thread>

namespace tavelorn {
namespace {

// Listening on port 0 lets the system pick a free port. The probe is gone once the function
// returns, so the server process can then take the number.
quint16 freePort() {
    Listener probe;
    probe.listen(0);
    return probe.port();
}

/// Whether the server came to listen on the port, which it does soon after it says that it is ready, however
/// long a loaded machine takes for that: only a server that ends or stops working stops the wait.
bool waitUntilListening(quint16 port, const ChildProcess& server) {
    using namespace std::chrono_literals;
    // The processor time the server has used stands for its progress. While it grows, the 30
    // seconds begin anew: a server last seen working at second 29 has until second 59. The wait as
    // a whole therefore has no upper limit.
    std::chrono::nanoseconds worked = server.processorTime();
    auto since = std::chrono::steady_clock::now();
    while (!Connection::open("127.0.0.1", port, 100)) {
        if (!server.isRunning())
            return false;
        if (const auto now = server.processorTime(); now != worked) {
            worked = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > 30s) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

/// The users of the trial may exchange with the server.
void allowExchange(int users) {
    // One row for each user, numbered from 1. The names come from TrialFirm::user, which also
    // gives the clients the name they are started with, so the two must stay the same.
    Cursor rights = openTable(sypris::table);
    for (int number = 1; number <= users; ++number)
        rights.insert({{sypris::jmeno, TrialFirm::user(number)},
                       {sypris::modul, "SY"},
                       {sypris::typ, "L"},
                       {sypris::pravo, "TCPPRACE"},
                       {sypris::val, ".T."}});
}

/// Waits for the last line of a client, which may be saving slowly when its time is up.
QString waitForDone(ChildProcess& client) {
    // Lines before the count are skipped. An empty line ends the wait too, and the caller then
    // reports a client that ended without its count, since its first word is not "done".
    for (;;) {
        if (const QString line = client.readLineWhileWorking(); line.startsWith("done") || line.isEmpty())
            return line;
    }
}

/// The documents told saved that the server does not hold as told, and those that it holds twice.
QStringList markerFaults(Bookkeeper& books, const QStringList& log) {
    std::map<QString, QStringList> stored; // marker, numbers
    // The delivery notes of the invoices take their contact person along.
    for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV"}))
        if (const QString marker = header[sypohb::kosoba].trimmed(); marker.startsWith("T"))
            stored[marker] << header[sypohb::doklad].text();
    QStringList faults;
    for (const auto& [marker, numbers] : stored)
        if (numbers.size() > 1)
            faults << marker + " is stored twice: " + numbers.join(", ");
    // A line that matters here reads "told", marker, document number, parted by single spaces.
    // value() gives an empty string for a word that is not there, where an index would go out of
    // range.
    for (const QString& line : log) {
        const QStringList words = line.split(u' ');
        if (words[0] != u"told")
            continue;
        // A marker that the server does not hold gets an empty list here, which the message below
        // words as "nothing". The loop over duplicates has run by now, so these new entries do not
        // disturb it.
        const QStringList numbers = stored[words.value(1)];
        if (!numbers.contains(words.value(2)))
            faults << words.value(1) + " was told saved as " + words.value(2) + ", but the server has " +
                          (numbers.isEmpty() ? QString("nothing") : numbers.join(", "));
    }
    return faults;
}

} // namespace

// A step that fails does not throw: run() keeps the reason in absence_. The cleaning below relies
// on names made of "tvx" and a process number, so that mid(3) gives the number to look up in
// /proc.
LossyLink::LossyLink(int droppedPercent) {
    // Those of trials that were killed before they could remove theirs.
    for (const QString& left : QDir("/var/run/netns").entryList({"tvx*"}, QDir::Files))
        if (!QDir("/proc/" + left.mid(3)).exists())
            run("ip", {"netns", "del", left});
    // The process's number names them, in fewer than the 15 characters that a link's name may have.
    const qint64 id = QCoreApplication::applicationPid();
    const QString third = QString::number(id % 250 + 1);
    name_ = QString("tvx%1").arg(id);
    host_ = "10.213." + third + ".1";
    const QString hostSide = QString("tvh%1").arg(id), inner = QString("tvi%1").arg(id);
    QTemporaryFile rules;
    if (!rules.open()) {
        absence_ = "no room for the packet filter's rules";
        return;
    }
    // The generator gives 0 to 99, so with 10 per cent the values 0 to 9 drop the packet. The rule
    // stands in both chains, so a packet and its answer both come through in about 81 of 100
    // cases.
    const QString drop = QString("numgen random mod 100 < %1 drop").arg(droppedPercent);
    rules.write(QString("table inet lossy {\n"
                        "  chain out { type filter hook output priority 0; %1; }\n"
                        "  chain in { type filter hook input priority 0; %1; }\n"
                        "}\n")
                    .arg(drop)
                    .toUtf8());
    // nft is another process and reads the file by its name, so rules still in the buffer would be
    // missing for it. The file is removed with this object, which outlives the commands because
    // run() waits for them.
    rules.flush();
    // The commands below depend on their order, and the first that fails stops the rest, so that
    // its reason stays in absence_. The inner end gets its address after the move, because a link
    // loses its addresses when it changes namespace. nft runs inside the namespace, so the host's
    // other traffic is not dropped.
    const QStringList inNamespace{"netns", "exec", name_};
    (void)(run("ip", {"netns", "add", name_}) &&
           run("ip", {"link", "add", hostSide, "type", "veth", "peer", "name", inner}) &&
           run("ip", {"link", "set", inner, "netns", name_}) &&
           run("ip", {"addr", "add", host_ + "/30", "dev", hostSide}) &&
           run("ip", {"link", "set", hostSide, "up"}) &&
           run("ip",
               inNamespace + QStringList{"ip", "addr", "add", "10.213." + third + ".2/30", "dev", inner}) &&
           run("ip", inNamespace + QStringList{"ip", "link", "set", inner, "up"}) &&
           run("ip", inNamespace + QStringList{"ip", "link", "set", "lo", "up"}) &&
           run("ip", inNamespace + QStringList{"nft", "-f", rules.fileName()}));
}

// The name is set before the first command, so a link that was built halfway is taken down as
// well.
LossyLink::~LossyLink() {
    // The namespace takes its end of the pair with it, and the pair goes with its end.
    if (!name_.isEmpty())
        run("ip", {"netns", "del", name_});
}

bool LossyLink::run(const QString& program, const QStringList& arguments) {
    // With folders given, Qt searches these and not PATH, which often lacks the sbin folders for
    // ordinary users.
    const QString path = QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    if (path.isEmpty()) {
        absence_ = program + " is missing (tools/install-packages installs it)";
        return false;
    }
    try {
        ChildProcess command(path, arguments);
        if (const int code = command.wait(); code != 0) {
            absence_ = program + " " + arguments.join(' ') + " failed with " + QString::number(code) +
                       " (network namespaces need root)";
            return false;
        }
    } catch (const Error& error) {
        absence_ = program + " " + arguments.join(' ') + ": " + error.message();
        return false;
    }
    return true;
}

// Gives the program and arguments to start in place of the given one: "ip netns exec", the
// namespace, then the full path of the program and its own arguments.
std::pair<QString, QStringList> LossyLink::inside(const QString& program,
                                                  const QStringList& arguments) const {
    const QString path = QString(PROGRAMS_FOLDER) + "/" + program;
    return {QStandardPaths::findExecutable("ip", {"/usr/sbin", "/sbin", "/usr/bin", "/bin"}),
            QStringList{"netns", "exec", name_, path} + arguments};
}

// Without a lossy link all clients use the loopback address; with one, the last client goes over
// it. Faults are collected and the trial goes on, so one client's trouble does not hide what the
// others show.
TrialReport saveThroughOneServer(int clients, int seconds, unsigned seed, const LossyLink* lossy) {
    TrialReport report;
    TrialFirm trial(trialStores().front(), clients);
    trial.books.write("FP", {{"A1", 100000, 100}, {"A2", 100000, 100}, {"A3", 100000, 100}});
    allowExchange(clients);
    // Chosen once, because the clients' settings hold it and the second server must come back on
    // the same port.
    const quint16 port = freePort();

    // Each client's installation begins as a copy of the server's, and from then on has its own data.
    const QTemporaryDir installations;
    QStringList folders;
    for (int client = 1; client <= clients; ++client) {
        const QString folder = installations.path() + "/" + QString::number(client);
        // Without the recursive option the copy would leave out the subfolders.
        std::filesystem::copy(startFolder().toStdString(), folder.toStdString(),
                              std::filesystem::copy_options::recursive);
        const bool onLossyLink = lossy && client == clients;
        // Over TLS, trusting the certificate that the server makes in its folder when it first starts.
        writeText(folder + "/tcp_comm.ini", "<TCPSrv>" + (onLossyLink ? lossy->hostAddress() : "127.0.0.1") +
                                                "</TCPSrv><TCPPort>" + QString::number(port) +
                                                "</TCPPort><TLSCertifikat>" + startFolder() +
                                                "/TCPSRV.CRT</TLSCertifikat>");
        folders << folder;
    }

    std::optional<ChildProcess> server;
    const auto startServer = [&] {
        // emplace destroys the process object of the server before, if there is one, and then
        // starts the new one, so the same function serves for the start and the restart.
        server.emplace("exchange_trial_server", QStringList{QString::number(port)});
        if (const QString ready = server->readLineWhileWorking(); ready != "ready")
            report.faults << "the server did not start: " + ready;
        else if (!waitUntilListening(port, *server))
            report.faults << "the server did not come to listen";
    };
    startServer();

    std::vector<std::unique_ptr<ChildProcess>> workers;
    for (int client = 1; client <= clients; ++client) {
        // Seeds differ between the clients yet repeat from run to run: seed 7 gives the clients 8,
        // 9, 10 and so on.
        const QStringList arguments{TrialFirm::user(client), QString::number(seconds),
                                    QString::number(seed + client), folders[client - 1] + "/TRIAL.LOG"};
        if (lossy && client == clients) {
            const auto [program, wrapped] = lossy->inside("exchange_trial_client", arguments);
            workers.push_back(std::make_unique<ChildProcess>(program, wrapped, folders[client - 1]));
        } else {
            workers.push_back(
                std::make_unique<ChildProcess>("exchange_trial_client", arguments, folders[client - 1]));
        }
    }
    // All clients have been started before the first is waited for, so they log in side by side.
    // The trial's time starts when this loop has heard from them all.
    for (int client = 1; client <= clients; ++client)
        try {
            if (const QString ready = workers[client - 1]->readLineWhileWorking(); ready != "ready")
                report.faults << TrialFirm::user(client) + " logged in and was " + ready;
        } catch (const Error& error) {
            report.faults << TrialFirm::user(client) + " did not log in: " + error.message();
        }

    // Whole seconds: of 15 the server is killed after 7, while the clients have time left to save
    // through the second one.
    std::this_thread::sleep_for(std::chrono::seconds(seconds / 2));
    server->kill();
    startServer();

    QStringList log;
    int told = 0, untold = 0;
    for (int client = 1; client <= clients; ++client) {
        const QString name = TrialFirm::user(client);
        // Stays 0 when the client throws or gives no count, and then the refusals in its log are
        // added to the report below.
        int toldHere = 0;
        try {
            const QStringList done = waitForDone(*workers[client - 1]).split(u' ');
            if (done.value(0) != u"done")
                report.faults << name + " ended without its count";
            // The line is "done", the saves told as stored, and those left untold: "done 12 1"
            // adds 12 and 1 to the sums.
            toldHere = done.value(1).toInt();
            told += toldHere;
            untold += done.value(2).toInt();
            // A client that saved nothing leaves nothing to compare, so its silence has to count
            // as a fault itself.
            if (done.value(1).toInt() == 0)
                report.faults << name + " was told nothing saved in " + QString::number(seconds) + " s";
            if (lossy && client == clients)
                report.figures["exchange_trial_lossy_saved"] = done.value(1).toInt();
        } catch (const Error& error) {
            report.faults << name + " stopped answering: " + error.message();
        }
        const QString file = folders[client - 1] + "/TRIAL.LOG";
        // A client that ended early may have left no log, which then counts as an empty one.
        const QStringList lines =
            fileExists(file) ? readText(file).split(u'\n', Qt::SkipEmptyParts) : QStringList();
        if (toldHere == 0)
            report.faults << name +
                                 " was refused: " + lines.filter(QRegularExpression("^refused")).join(" | ");
        log << lines;
    }
    // Stopped before the books are judged, so that a client that no longer answers cannot save
    // through it meanwhile. The logs of all clients are judged together, against the one set of
    // books.
    server->kill();
    report.faults << trial.judge(log) << markerFaults(trial.books, log);
    report.figures["exchange_trial_saved"] = told;
    report.figures["exchange_trial_untold"] = untold;
    return report;
}

} // namespace tavelorn
