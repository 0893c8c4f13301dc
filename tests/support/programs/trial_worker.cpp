// A process of the trials: trial_worker <user> logs in to the firm in the start folder as that user, through
// the real shell, and prints its session id, or "told: " and the messages of the login. Then it takes one
// command a line:
//   trade <seconds> <seed> <log file>  answers "started", does business and logs each step as it ends (0
//                                      seconds: until it is killed), says "still <done>" each second and at
//                                      the end "traded <done> <refused> <faults>"
//   sell <room> <seed>                 sells an invoice while no file may grow by more than `room` bytes past
//                                      the biggest log of the stores (0: without limit; 1: nothing may be
//                                      written at all), and answers the lines it logged, joined by " | "
//   sell-on-server <writes> <seed>     the same on a server whose disk is full after so many writes (-1:
//                                      never), which then refuses each write as such a server does
//   save-stock <kind> <write>          saves a transfer, an assembly or a production's release (kinds of
//                                      saveStockDocument) and is killed at that write of the save (0: never);
//                                      answers "saved <writes of the save>"
//   save-statement <number> <reading> <write>
//                                      opens the route statement of that number as its window does, enters
//                                      its loading and its machine's visit where it lacks them and saves it,
//                                      killed at that write (0: never); answers "saved <writes> <lines not
//                                      saved, by commas>"
//   save-drawing <write>               saves a drawing of the wire works' trial as its page does, killed at
//                                      that write (0: never); answers "saved <writes> <stored: 1 or 0>"
//   punch <order> <write>              saves the punching window's figures of the production order, killed at
//                                      that write (0: never); answers "saved <writes> <stored: 1 or 0>"
//   close <folder>                     makes a new next firm of the firm in that folder, forgetting the one
//                                      it had, and carries the code lists into it; answers "closed"
//   carry <write>                      carries the unfinished documents into the next firm and is killed at
//                                      that write (0: never); answers "carried <writes>"

#include "handles/sylusk.h"
#include "handles/symain.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/stock_carry_over.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"
#include "platform/storage/store_support.h"
#include "platform/values/clock.h"
#include "support/trials/trial_firm.h"
#include "support/workstation_login.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <iostream>

using namespace tavelorn;

namespace {

void say(const QString& line) {
    std::cout << line.toStdString() << std::endl;
}

void trade(Bookkeeper& books, TrialListener& listener, const QStringList& words) {
    QFile log(words.value(3));
    if (!log.open(QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        return say("cannot write " + log.fileName());
    TrialTrader trader(books, listener, words.value(2).toUInt(),
                       [&](const QString& line) { log.write((line + '\n').toUtf8()); });
    say("started");

    using Clock = std::chrono::steady_clock;
    const int seconds = words.value(1).toInt();
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    for (auto nextSign = Clock::now() + std::chrono::seconds(1); seconds == 0 || Clock::now() < end;) {
        trader.step();
        if (Clock::now() >= nextSign) {
            say("still " + QString::number(trader.done));
            nextSign += std::chrono::seconds(1);
        }
    }
    say(QString("traded %1 %2 %3").arg(trader.done).arg(trader.refused).arg(trader.faults));
}

/// The biggest write-ahead log of the stores, which a save writes to first.
qint64 biggestLog() {
    qint64 biggest = 0;
    for (QDirIterator files(startFolder(), {"*-wal"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        biggest = std::max(biggest, QFileInfo(files.next()).size());
    return biggest;
}

/// No file can grow past this size from now on; 0 lifts the limit.
void limitFiles(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes > 0 ? bytes : limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

/// A server refuses a write that its disk has no room for (state 53100), which the store reports as a full
/// disk. After so many writes, each is refused so, before it reaches the server.
void fillTheServer(int writes) {
    if (writes < 0)
        return setWriteFault({});
    setWriteFault([writes](const QString& table) mutable {
        if (writes-- <= 0)
            throw storeError(StorageError::Reason::Full, table,
                             "53100: could not extend file: No space left on device");
    });
}

/// Sells an invoice while `fill` keeps the disk full, and says what was logged.
void sellOnAFullDisk(Bookkeeper& books, TrialListener& listener, const QStringList& words,
                     const std::function<void(bool full)>& fill) {
    QStringList logged;
    TrialTrader trader(books, listener, words.value(2).toUInt(),
                       [&](const QString& line) { logged << line; });
    trader.acceptable = [](const QString& reason) { return reason.contains("na disku není místo"); };
    fill(true);
    try {
        trader.sell(3);
    } catch (const Error& error) {
        // The event loop would tell the user of it.
        logged << "told " + error.message();
    }
    fill(false);
    say(logged.join(" | "));
}

void saveStock(Bookkeeper& books, const QStringList& words) {
    const int dying = words.value(2).toInt();
    int writes = 0;
    saveStockDocument(books, words.value(1), [&] {
        setWriteFault([&](const QString&) {
            if (++writes == dying)
                std::raise(SIGKILL); // before the write reaches the store
        });
    });
    setWriteFault({});
    say("saved " + QString::number(writes));
}

void saveRouteStatement(const QStringList& words) {
    const int dying = words.value(3).toInt();
    int writes = 0;
    StatementWindow window(words.value(1), words.value(2).toInt());
    setWriteFault([&](const QString&) {
        if (++writes == dying)
            std::raise(SIGKILL); // before the write reaches the store
    });
    const StatementSave saved = window.save();
    setWriteFault({});
    say(QString("saved %1 %2").arg(writes).arg(saved.failed.join(",")));
}

void punch(Bookkeeper& books, const QStringList& words) {
    const int dying = words.value(2).toInt();
    int writes = 0;
    setWriteFault([&](const QString&) {
        if (++writes == dying)
            std::raise(SIGKILL); // before the write reaches the store
    });
    const bool saved = savePunching(books, DocumentNumber(words.value(1))).saved();
    setWriteFault({});
    say(QString("saved %1 %2").arg(writes).arg(saved ? 1 : 0));
}

void saveWireDrawing(const QStringList& words) {
    const int dying = words.value(1).toInt();
    int writes = 0;
    setWriteFault([&](const QString&) {
        if (++writes == dying)
            std::raise(SIGKILL); // before the write reaches the store
    });
    const bool saved = saveDrawing();
    setWriteFault({});
    say(QString("saved %1 %2").arg(writes).arg(saved ? 1 : 0));
}

/// A next firm made anew, as if the firm had never been closed.
void closeInto(const QStringList& words) {
    Cursor firms = openTable(symain::table, "fino");
    firms.seek(session().gfino);
    firms.update({{symain::nextfino, 0}});
    GENFIRMU(session().gfino, {Date(2026, 12, 31), words.value(1), 20270001});
    registry().call("PRENESCISL", {Value(session().gfino)});
    say("closed");
}

/// The stock carry-over as the closing window runs it, but saving its opening stock two lines a part, so that
/// the trial's few layers are saved in several parts and a kill can fall between them.
void carryStockInParts() {
    if (const std::optional<CarryOver> frame = CarryOver::of(session().gfino))
        PRENESSKLAD(*frame, {.accountingUnit = "01",
                             .kodp = "INTERN",
                             .closingAccount = "701",
                             .carries = checklistCarriesOf(frame->open()),
                             .linesPerPart = 2});
}

void carryOver(const QStringList& words) {
    const int dying = words.value(1).toInt();
    int writes = 0;
    setWriteFault([&](const QString&) {
        if (++writes == dying)
            std::raise(SIGKILL); // before the write reaches the store
    });
    // In the order of the closing window.
    for (const QString step : {"PRENESNEFAOBJ", "PRENESSERVIS", "PRENESSKLAD", "PRENESVYR"}) {
        if (step == "PRENESSKLAD") {
            carryStockInParts();
            continue;
        }
        std::vector<Value> arguments{Value("SYUZAV00"), Value("01")};
        if (step != "PRENESNEFAOBJ")
            arguments.insert(arguments.end(), {Value("INTERN"), Value("701")});
        registry().call(step, arguments);
    }
    setWriteFault({});
    say("carried " + QString::number(writes));
}

/// The offscreen platform complains of every window that the login raises.
void quietPlatform() {
    static const QtMessageHandler usual = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.startsWith("This plugin does not support"))
            return;
        if (usual)
            usual(type, context, text);
        else
            std::cerr << text.toStdString() << std::endl;
    });
}

} // namespace

int main(int count, char** arguments) {
    if (count < 2)
        return 2;
    Clock::set(DateTime{trialDay, 9, 30, 0});
    quietPlatform();
    // Qt wants a private runtime folder, and this one goes with the trial's folder, even after a kill.
    const QTemporaryDir runtime(startFolder() + "/runtime-XXXXXX");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const Desktop desktop;
    TrialListener listener;
    const std::unique_ptr<yksystem> application = logInAsWorkstation(QString(arguments[1]));
    if (!application)
        return 1;
    say(listener.heard.isEmpty() ? session().gaktzamek : "told: " + listener.heard.join(" / "));
    listener.heard.clear();

    Bookkeeper books(session().firm());
    books.on(trialDay);
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(u' ');
        if (words[0] == "trade")
            trade(books, listener, words);
        else if (words[0] == "sell")
            sellOnAFullDisk(books, listener, words, [room = words.value(1).toLongLong()](bool full) {
                limitFiles(!full ? 0 : room <= 1 ? room : biggestLog() + room);
            });
        else if (words[0] == "save-stock")
            saveStock(books, words);
        else if (words[0] == "punch")
            punch(books, words);
        else if (words[0] == "save-statement")
            saveRouteStatement(words);
        else if (words[0] == "save-drawing")
            saveWireDrawing(words);
        else if (words[0] == "close")
            closeInto(words);
        else if (words[0] == "carry")
            carryOver(words);
        else if (words[0] == "sell-on-server")
            sellOnAFullDisk(books, listener, words,
                            [&](bool full) { fillTheServer(full ? words.value(1).toInt() : -1); });
        else
            break;
    }
    return application->systemuser->logout() ? 0 : 1;
}
