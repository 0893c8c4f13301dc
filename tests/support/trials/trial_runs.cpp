#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "documents/saving/item_kind.h"
#include "handles/skuchb.h"
#include "handles/syerlg.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/storage/store.h"
#include "platform/tables/lock.h"
#include "support/child_process.h"
#include "support/trials/trial_firm.h"

#include <QScopeGuard>

#include <numeric>
#include <thread>

namespace tavelorn {
namespace {

QString logOf(int process) {
    return QString("TRIAL%1.LOG").arg(process);
}

QStringList readLog(const QString& file) {
    return fileExists(file) ? readText(file).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

/// Starts a process of the trial and waits for its login, which must ask nothing.
std::unique_ptr<ChildProcess> logIn(const QString& user, QStringList& faults) {
    auto process = std::make_unique<ChildProcess>("trial_worker", QStringList{user});
    try {
        if (const QString id = process->readLine(); id.startsWith("told"))
            faults << "the login of " + user + " was " + id;
    } catch (const Error& error) {
        faults << "the login of " + user + " failed: " + error.message();
    }
    return process;
}

/// Reads its lines until it has traded.
QString waitForTrade(ChildProcess& process) {
    for (;;) {
        if (const QString line = process.readLine(); !line.startsWith("still"))
            return line;
    }
}

/// Whether this login, and the store's own record locks, can have the document that a dead one was saving.
QString lockFault(TrialFirm& trial, const DocumentNumber& document) {
    Cursor header = openHeaders(trial.books.unit("FV"));
    if (!header.seek(document))
        return {};
    trial.listener.heard.clear();
    if (!ZamkniD(header))
        return document.text() + " is still locked for editing: " + trial.listener.heard.join(" / ");
    OdemkniD(header);
    if (!Lock::row(header))
        return document.text() + " still has a record lock";
    return {};
}

/// Whether the firm's log tells of the document's refusals, as the window shows them after its save.
bool logTellsOf(const DocumentNumber& document) {
    Cursor errors = openTable(syerlg::table, "ident");
    return !document.isEmpty() && errors.seek(document.padded());
}

/// A save of an invoice whose last item could not be delivered, with one write failing.
struct FailedSave {
    const std::vector<Line>& lines;
    QString heard;
    QString failure;
    QString table; ///< of the write that failed
};

/// The faults in what the user was told, and the save if it was reported as done, as lines for the judge.
QStringList whatWasTold(Bookkeeper& books, const WindowSave& save, const FailedSave& failed, bool hasFailed) {
    QStringList log;
    const QString scarce = failed.lines.back().kod;
    const std::vector<Record> stored =
        save.document.isEmpty() ? std::vector<Record>() : books.lines(save.document);
    const bool hasScarceItem =
        std::ranges::any_of(stored, [&](const Record& row) { return row[skuchb::kod] == scarce; });
    // A failure that was told may have kept the goods from being delivered in the first place.
    if (hasScarceItem && !failed.heard.contains("skladem") && !failed.heard.contains(failed.failure) &&
        !logTellsOf(save.document))
        log << trial_log::fault + " the user was not told that " + scarce + " is not in stock";
    // The log's own row is told through the refusal that it would have held.
    if (hasFailed && !failed.heard.contains(failed.failure) && !failed.table.startsWith("SYERLG"))
        log << trial_log::fault + " the failure was not told: " + failed.heard;
    if (save.complete && failed.heard.isEmpty())
        log << QString("%1 %2 %3 %4")
                   .arg(trial_log::sale, save.document.text())
                   .arg(failed.lines.size())
                   .arg(books.header(save.document)[sypohb::devcastka].toString());
    return log;
}

/// What a store says when its connection to the server was lost during a write, and when it cannot connect.
bool tellsOfTheServer(const QString& heard) {
    return heard.contains("bylo přerušeno") || heard.contains("není dostupný");
}

const QString toldByTheEventLoopLine = "told by the event loop";

/// Saves the window's document while `atWrite` may take the server away, which must fail the save and be
/// told. Gives lines for the judge.
QStringList saveWhileTheServerGoes(TrialFirm& trial, InvoiceWindow& window,
                                   const std::function<void(int write)>& atWrite) {
    trial.listener.heard.clear();
    int writes = 0;
    setWriteFault([&](const QString&) { atWrite(++writes); });
    const auto end = qScopeGuard([] { setWriteFault({}); });
    try {
        const WindowSave failed = window.save();
        const QString heard = trial.listener.heard.join(" / ");
        if (failed.complete)
            return {trial_log::fault + " saved whole, though the server was gone"};
        if (!tellsOfTheServer(heard))
            return {trial_log::fault + " the user was not told that the server was gone: " + heard};
        return {};
    } catch (const Error& error) {
        // which tells the user, and keeps the window open
        if (!tellsOfTheServer(error.message()))
            return {trial_log::fault + " the save failed with: " + error.message()};
        return {toldByTheEventLoopLine};
    }
}

/// Whether another connection may lock the row, which this one held before the server was restarted.
QString recordLockFault(Cursor& held) {
    const std::unique_ptr<Store> other = openStore(held.database().folder());
    if (!other->tryLock(held.tableName(), held.recordNumber()))
        return {};
    other->unlock(held.tableName(), held.recordNumber());
    return "the record lock on " + held.tableName() + " was not taken again";
}

/// Whether the document is locked for editing by this login, as the window that has it open keeps it.
bool isLockedHere(Bookkeeper& books, const DocumentNumber& document) {
    Cursor header = openHeaders(books.unit("FV"));
    return header.seek(document) && header[sypohb::ajmeno] == session().gaktzamek;
}

/// Saves the window's document once more, now that the server is back: it must be whole, and still locked
/// for editing by this login, before and after, which the window unlocks as it closes. Gives lines for the
/// judge.
QStringList saveAgain(TrialFirm& trial, InvoiceWindow& window, std::size_t items, Cursor* held) {
    QStringList log;
    if (const DocumentNumber stored = window.document().number();
        !stored.isEmpty() && !isLockedHere(trial.books, stored))
        log << trial_log::fault + " the save that failed unlocked " + stored.text() + ", which is still open";
    trial.listener.heard.clear();
    const WindowSave saved = window.save();
    const QString heard = trial.listener.heard.join(" / ");
    if (!saved.complete || !heard.isEmpty())
        return log << trial_log::fault + " the open document was not saved again whole: " + heard;
    log << QString("%1 %2 %3 %4")
               .arg(trial_log::sale, saved.document.text())
               .arg(items)
               .arg(trial.books.header(saved.document)[sypohb::devcastka].toString());
    Cursor header = openHeaders(trial.books.unit("FV"));
    if (!isLockedHere(trial.books, saved.document))
        log << trial_log::fault + " " + saved.document.text() + " is no longer locked for this login";
    else if (header.seek(saved.document))
        OdemkniD(header);
    if (!held)
        log << trial_log::fault + " the record lock was refused before the restart";
    else if (const QString fault = recordLockFault(*held); !fault.isEmpty())
        log << trial_log::fault + " " + fault;
    return log;
}

} // namespace

TrialReport tradeTogether(const TrialStore& store, int processes, int seconds, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, processes);
    std::vector<std::unique_ptr<ChildProcess>> workers;
    for (int process = 1; process <= processes; ++process)
        workers.push_back(logIn(TrialFirm::user(process), report.faults));
    for (int process = 1; process <= processes; ++process)
        workers[process - 1]->send(
            QString("trade %1 %2 %3").arg(seconds).arg(seed + process).arg(logOf(process)));

    QStringList log;
    int least = std::numeric_limits<int>::max(), most = 0;
    for (int process = 1; process <= processes; ++process) {
        const QString name = QString("process %1").arg(process);
        try {
            if (const QString started = workers[process - 1]->readLine(); started != "started")
                report.faults << name + ": " + started;
            const QStringList traded = waitForTrade(*workers[process - 1]).split(u' ');
            const int done = traded.value(1).toInt();
            report.figures["trials_trade_done_" + std::to_string(process)] = done;
            least = std::min(least, done);
            most = std::max(most, done);
            if (done == 0)
                report.faults << name + " has saved nothing in " + QString::number(seconds) + " s";
        } catch (const Error& error) {
            report.faults << name + " stopped answering: " + error.message();
        }
        log << readLog(logOf(process));
    }
    report.faults << trial.judge(log);
    report.figures["trials_trade_least_done"] = least;
    report.figures["trials_trade_most_done"] = most;
    return report;
}

TrialReport killWhileSaving(const TrialStore& store, int kills, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 1);
    std::mt19937 random(seed);
    int shortDocuments = 0;
    for (int kill = 1; kill <= kills && report.faults.isEmpty(); ++kill) {
        const int after = 50 + int(random() % 1500);
        {
            const std::unique_ptr<ChildProcess> worker = logIn(TrialFirm::user(1), report.faults);
            if (!report.faults.isEmpty())
                break;
            worker->send(QString("trade 0 %1 %2").arg(seed + kill).arg(logOf(kill)));
            worker->readLine();
            std::this_thread::sleep_for(std::chrono::milliseconds(after));
            worker->kill();
        }
        const QStringList log = readLog(logOf(kill));
        // The whole books take longer to judge the more there is, so a long trial judges them now and then.
        report.faults << trial.judge(log, kills <= 10 || kill % 10 == 0 || kill == kills);
        if (!log.isEmpty() && log.back().startsWith(trial_log::begun)) {
            ++shortDocuments;
            if (const QString fault = lockFault(trial, DocumentNumber(log.back().section(u' ', 1)));
                !fault.isEmpty())
                report.faults << fault;
        }
        for (QString& fault : report.faults)
            fault.prepend(QString("kill %1, %2 ms after the start: ").arg(kill).arg(after));
        report.figures["trials_kills"] = kill;
    }
    if (report.faults.isEmpty())
        logIn(TrialFirm::user(1), report.faults); // after the last kill
    report.figures["trials_kills_in_a_save"] = shortDocuments;
    return report;
}

TrialReport failEachWrite(const TrialStore& store, int sample, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 0);
    Bookkeeper& books = trial.books;
    books.write("FP", {{"A1", 1000, 100}, {"A2", 1000, 100}, {"A3", 1000, 100}});
    // Each time another user sells the last pieces of a new item between their entry and the save, whose
    // delivery of them is then refused and logged.
    int round = 0;
    std::vector<Line> lines;
    const auto sellTheLastPieces = [&] {
        const QString scarce = "B" + QString::number(++round);
        books.addItem(scarce);
        books.write("FP", {{scarce, 2, 100}});
        lines = {{"A1", 1, 100}, {"A2", 2, 100}, {scarce, 2, 100}};
        return [&books, scarce] { books.write("FV", {{scarce, 2, 100}}); };
    };
    const QString failure = "Zápis se nezdařil.";

    int writes = 0;
    const auto sellAway = sellTheLastPieces();
    saveAsTheWindowDoes(books, lines, [&] {
        sellAway();
        setWriteFault([&](const QString&) { ++writes; });
    });
    setWriteFault({});
    const int writesOfASave = writes;

    std::vector<int> failing(writesOfASave);
    std::iota(failing.begin(), failing.end(), 1);
    if (sample > 0 && sample < writesOfASave) {
        // with the last, the log of the refusal, which is the only way that the user learns of it
        std::shuffle(failing.begin(), failing.end() - 1, std::mt19937(seed));
        failing.erase(failing.begin() + sample - 1, failing.end() - 1);
    }
    int toldByTheEventLoop = 0;
    // The whole books take longer to judge the more there are, so they are judged every few saves, and the
    // fault that they show is one of the failures since. What the user was told is judged at each.
    constexpr int savesPerJudgement = 8;
    QStringList unjudged;
    for (std::size_t round = 0; round < failing.size(); ++round) {
        const int failed = failing[round];
        const auto sellAway = sellTheLastPieces();
        writes = 0;
        QString failedTable;
        const auto failOne = [&] {
            sellAway();
            trial.listener.heard.clear();
            failWrite(failed, writes, failure, &failedTable);
        };
        QStringList log;
        try {
            const WindowSave save = saveAsTheWindowDoes(books, lines, failOne);
            setWriteFault({});
            log = whatWasTold(books, save, {lines, trial.listener.heard.join(" / "), failure, failedTable},
                              writes >= failed);
        } catch (const Error& error) {
            setWriteFault({});
            ++toldByTheEventLoop; // which tells the user
            if (!error.message().contains(failure))
                log << trial_log::fault + " the save failed with: " + error.message();
        }
        unjudged << QString("%1 (%2)").arg(failed).arg(failedTable);
        report.faults << trial.judge(log, false);
        if (!report.faults.isEmpty()) {
            unjudged = unjudged.mid(unjudged.size() - 1);
        } else if ((round + 1) % savesPerJudgement == 0 || round + 1 == failing.size()) {
            report.faults << trial.judge({});
            if (report.faults.isEmpty())
                unjudged.clear();
        }
        if (!report.faults.isEmpty()) {
            report.faults.prepend(
                QString("with write %1 of %2 failing:").arg(unjudged.join(" or ")).arg(writesOfASave));
            break;
        }
    }
    report.figures["trials_writes_of_a_save"] = writesOfASave;
    report.figures["trials_writes_failed"] = double(failing.size());
    report.figures["trials_writes_failed_told_by_the_event_loop"] = toldByTheEventLoop;
    return report;
}

TrialReport fillTheDisk(const TrialStore& store) {
    TrialReport report;
    TrialFirm trial(store, 1);
    const std::unique_ptr<ChildProcess> worker = logIn(TrialFirm::user(1), report.faults);
    if (!report.faults.isEmpty())
        return report;
    // In files the room left past the biggest log, in bytes; on a server the writes that it takes before
    // its disk is full. The last has room again.
    const auto [command, unit] =
        store.onServer ? std::pair("sell-on-server", "writes") : std::pair("sell", "bytes");
    const std::vector<int> rooms = store.onServer ? std::vector{0, 1, 2, 4, 8, 16, -1}
                                                  : std::vector{1, 512, 4096, 16384, 65536, 262144, 0};
    int told = 0, inPart = 0;
    for (const int room : rooms) {
        const bool roomAgain = room == rooms.back();
        const QStringList log =
            worker->ask(QString("%1 %2 %3").arg(command).arg(room).arg(std::abs(room) + 1)).split(" | ");
        const bool saved =
            std::ranges::any_of(log, [](const QString& line) { return line.startsWith("sale"); });
        QStringList faults = trial.judge(log);
        if (roomAgain && !saved)
            faults << "with room again, the invoice was not saved: " + log.join(" | ");
        told += !saved;
        // the header was written, and the disk filled while the items were
        inPart += !saved && log.front().startsWith(trial_log::begun);
        for (const QString& fault : faults)
            report.faults << QString("with room for %1 %2: %3").arg(room).arg(unit, fault);
    }
    report.figures["trials_full_disk_saves_refused"] = told;
    report.figures["trials_full_disk_saves_refused_in_part"] = inPart;
    return report;
}

TrialReport restartTheServer(const TrialStore& store, int sample, unsigned seed) {
    if (!store.controlServer)
        throw Error("the stores of " + QString::fromStdString(store.name) + " have no server to restart");
    TrialReport report;
    TrialFirm trial(store, 0);
    Bookkeeper& books = trial.books;
    books.write("FP", {{"A1", 1000, 100}, {"A2", 1000, 100}, {"A3", 1000, 100}});
    const std::vector<Line> lines = {{"A1", 1, 100}, {"A2", 2, 100}, {"A3", 3, 100}};

    int writes = 0;
    InvoiceWindow counted(books, lines);
    setWriteFault([&](const QString&) { ++writes; });
    counted.save();
    setWriteFault({});
    const int writesOfASave = writes;
    std::vector<int> restarts(writesOfASave);
    std::iota(restarts.begin(), restarts.end(), 1);
    if (sample > 0 && sample < writesOfASave) {
        std::shuffle(restarts.begin(), restarts.end(), std::mt19937(seed));
        restarts.resize(sample);
    }

    // A record lock of the firm's that this process holds all along.
    Cursor held = openHeaders(books.unit("FP"));
    held.top();
    const Lock lock = Lock::row(held);
    int toldByTheEventLoop = 0;
    for (const int restart : restarts) {
        for (const bool backAtOnce : {true, false}) {
            InvoiceWindow window(books, lines);
            QStringList log = saveWhileTheServerGoes(trial, window, [&](int write) {
                if (write == restart)
                    store.controlServer(backAtOnce ? "restart" : "pause");
            });
            if (!backAtOnce) {
                log << saveWhileTheServerGoes(trial, window, [](int) {});
                store.controlServer("resume");
            }
            toldByTheEventLoop += log.removeAll(toldByTheEventLoopLine);
            log << saveAgain(trial, window, lines.size(), lock ? &held : nullptr);
            for (const QString& fault : trial.judge(log))
                report.faults << QString("with the server %1 at write %2 of %3: %4")
                                     .arg(backAtOnce ? "restarted" : "shut down")
                                     .arg(restart)
                                     .arg(writesOfASave)
                                     .arg(fault);
        }
        if (!report.faults.isEmpty())
            break;
    }
    report.figures["trials_restart_writes_of_a_save"] = writesOfASave;
    report.figures["trials_restarts"] = 2.0 * double(restarts.size());
    report.figures["trials_restarts_told_by_the_event_loop"] = toldByTheEventLoop;
    return report;
}

} // namespace tavelorn
