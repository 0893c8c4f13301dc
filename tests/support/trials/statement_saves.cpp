// A route statement of two lines, a loading of the car and a machine's visit, saved while one write of its
// save fails, or while its process is killed, and saved again as its window would be.

#include "codelists/module.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "service/module.h"
#include "stock/module.h"
#include "support/child_process.h"
#include "support/trials/trial_firm.h"
#include "ui/module.h"
#include "vending/module.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const QString route = "TR", machineSerial = "M1";
/// Pieces of A1 that a statement loads into the car, and that its visit fills into the machine.
constexpr int loadedPieces = 3, filledPieces = 2;

QString loadingOf(const QString& statement) {
    return transferNumber(false, 1, statement.toInt());
}

QString visitOf(const QString& statement) {
    return sequenceNumber("ID01", statement.toInt(), 1);
}

/// The documents that a line of a statement was saved as, by their stored items.
std::vector<int> documentsOf(Bookkeeper& books, const StatementUnits& units, const QString& line) {
    const Unit& unit = line.startsWith("SP") ? units.transfers : units.statements;
    std::vector<int> items;
    for (const Record& header : unit.open(sypohb::table, "exdoklad").startingWith(DocumentNumber(line)))
        if (isLineOf(header, unit, line.left(4)))
            items.push_back(int(books.lines(header[sypohb::doklad]).size()));
    return items;
}

Decimal machineCounter() {
    Cursor machines = session().firm().open("SZCISL01", "vcislo");
    return machines.seek(machineSerial) ? Decimal(machines[szcisl::pocitadlo]) : Decimal(-1);
}

/// What one whole statement stores: the items of its two documents, and the pieces that its loading moves
/// from the store to the route (none while a transfer moves no goods).
struct WholeStatement {
    std::vector<int> loadingItems;
    std::vector<int> visitItems;
    Decimal loads;
};

/// The books of the statements, as a trial judges them.
class StatementBooks {
public:
    StatementBooks(Bookkeeper& books, const WholeStatement& whole)
        : books_(books), whole_(whole), units_(StatementUnits::of(session().firm())),
          store_(books.stock("A1", "01")), route_(books.stock("A1", route)) {}

    /// Each line of the statement is stored whole, or not at all, and its goods moved with it; so is the
    /// machine's counter. Gives how many of the two lines are stored.
    int storedWholeOrNot(const QString& statement, int reading, QStringList& faults) const {
        const std::vector<int> loaded = documentsOf(books_, units_, loadingOf(statement));
        const std::vector<int> visited = documentsOf(books_, units_, visitOf(statement));
        if (!loaded.empty() && loaded != whole_.loadingItems)
            faults << "the loading is stored as " + describe(loaded);
        if (!visited.empty() && visited != whole_.visitItems)
            faults << "the visit is stored as " + describe(visited);
        const int loadings = int(loaded.size()), visits = int(visited.size());
        if (const Decimal store = books_.stock("A1", "01"); store != store_ - whole_.loads * loadings)
            faults << QString("%1 loadings stored, but the store holds %2 of %3")
                          .arg(loadings)
                          .arg(store.toString(), store_.toString());
        if (const Decimal there = books_.stock("A1", route);
            there != route_ + whole_.loads * loadings - filledPieces * visits)
            faults << QString("%1 loadings and %2 visits stored, but the route holds %3 of %4")
                          .arg(loadings)
                          .arg(visits)
                          .arg(there.toString(), route_.toString());
        if (visits == 0 && machineCounter() == reading)
            faults << "the counter of a visit that is not stored";
        if (visits == 1 && machineCounter() != reading)
            faults << "a visit stored with the counter " + machineCounter().toString();
        return loadings + visits;
    }

    /// What a statement closed without its lines that were not saved left: each line whole or not stored;
    /// the next statement is judged from here.
    void storedAsLeft(const QString& statement, int reading, QStringList& faults) {
        storedWholeOrNot(statement, reading, faults);
        const int loadings = int(documentsOf(books_, units_, loadingOf(statement)).size());
        const int visits = int(documentsOf(books_, units_, visitOf(statement)).size());
        store_ -= whole_.loads * loadings;
        route_ += whole_.loads * loadings - filledPieces * visits;
    }

    /// Each line stored once, whole; the next statement is judged from here.
    void storedOnce(const QString& statement, int reading, QStringList& faults) {
        if (storedWholeOrNot(statement, reading, faults) != 2)
            faults << "the statement was not stored whole: loading " +
                          describe(documentsOf(books_, units_, loadingOf(statement))) + ", visit " +
                          describe(documentsOf(books_, units_, visitOf(statement)));
        store_ -= whole_.loads;
        route_ += whole_.loads - filledPieces;
    }

private:
    static QString describe(const std::vector<int>& documents) {
        QStringList items;
        for (const int count : documents)
            items << QString::number(count);
        return "[" + items.join(", ") + "] items";
    }

    Bookkeeper& books_;
    const WholeStatement& whole_;
    StatementUnits units_;
    Decimal store_, route_;
};

/// The first statement of a trial, which `save` saves whole: what it stores, and how many writes its save
/// makes.
WholeStatement countAWholeStatement(Bookkeeper& books, int& writes, const std::function<int()>& save) {
    const StatementUnits units = StatementUnits::of(session().firm());
    const Decimal store = books.stock("A1", "01");
    const QString statement = QString::number(nextStatementNumber(units));
    writes = save();
    return {documentsOf(books, units, loadingOf(statement)), documentsOf(books, units, visitOf(statement)),
            store - books.stock("A1", "01")};
}

const QString failure = "Zápis se nezdařil.";

} // namespace

Modules statementModules() {
    return {registerUi, registerCodeLists, registerStock, registerService, registerVending};
}

void prepareRoute(Bookkeeper& books) {
    books.addLocation(route, {});
    // Enough in the store for a loading at each write of a whole trial's saves.
    books.write("FP", {{"A1", 1000, 100, "01"}, {"A1", 1000, 100, route}});
    Cursor machines = session().firm().open("SZCISL01");
    machines.insert({{szcisl::vcislo, machineSerial},
                     {szcisl::popis, "Kávovar"},
                     {szcisl::prno, "01"},
                     {szcisl::prkod, "ALFA"}});
}

StatementWindow::StatementWindow(const QString& statement, int reading)
    : units_(StatementUnits::of(session().firm())), statement_(statement) {
    loadStatement(units_, statement.toInt(), lines_);
    bool hasVisit = false;
    bool hasLoading = false;
    for (const Record& line : lines_.clone().all().records()) {
        const QString doklad = line.value("DOKLAD").text();
        hasVisit = hasVisit || doklad.startsWith("ID01");
        hasLoading = hasLoading || doklad.startsWith("SP01");
    }
    if (!hasLoading)
        lines_.insert({Change::named("DOKLAD", loadingOf(statement)),
                       Change::named("DATUM", session().gdatum), Change::named("ZLOKACE", "01"),
                       Change::named("DOLOKACE", route), Change::named(kodField(1), "A1"),
                       Change::named(mnozField(1), Decimal(loadedPieces)), Change::named("ZMENA", true)});
    if (hasVisit)
        return;
    lines_.insert({Change::named("DOKLAD", visitOf(statement)), Change::named("DATUM", trialDay),
                   Change::named("ZLOKACE", route), Change::named("AUTOMAT", machineSerial),
                   Change::named("PRKOD", "ALFA"), Change::named("POCITADLO", Decimal(reading)),
                   Change::named(kodField(1), "A1"), Change::named(mnozField(1), Decimal(filledPieces)),
                   Change::named("ZMENA", true)});
}

StatementSave StatementWindow::save() {
    return saveStatement(units_, lines_);
}

TrialReport failEachWriteOfAStatement(const TrialStore& store, int sample, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 0, statementModules());
    Bookkeeper& books = trial.books;
    prepareRoute(books);
    const StatementUnits units = StatementUnits::of(session().firm());
    int writesOfASave = 0, reading = 100;
    const WholeStatement whole = countAWholeStatement(books, writesOfASave, [&] {
        int writes = 0;
        StatementWindow window(QString::number(nextStatementNumber(units)), reading);
        setWriteFault([&](const QString&) { ++writes; });
        const auto end = qScopeGuard([] { setWriteFault({}); });
        window.save();
        return writes;
    });
    StatementBooks judged(books, whole);
    int toldByTheEventLoop = 0;
    const std::vector<int> failing = writesToTry(writesOfASave, sample, seed);
    for (std::size_t round = 0; round < failing.size() && report.faults.isEmpty(); ++round) {
        const int failed = failing[round];
        ++reading;
        StatementWindow window(QString::number(nextStatementNumber(units)), reading);
        QStringList faults;
        int writes = 0;
        trial.listener.heard.clear();
        failWrite(failed, writes, failure);
        StatementSave saved;
        bool thrown = false;
        try {
            saved = window.save();
        } catch (const Error& error) {
            // The save tells each failure itself; one that it lets through reaches the event loop.
            thrown = true;
            ++toldByTheEventLoop;
            faults << "the save let through: " + error.message();
        }
        setWriteFault({});
        const QString heard = trial.listener.heard.join(" / ");
        const int stored = judged.storedWholeOrNot(window.statement(), reading, faults);
        if (!thrown && writes >= failed && !heard.contains(failure))
            faults << "the failure was not told: " + heard;
        if (!thrown && stored < 2 && saved.failed.isEmpty())
            faults << "a line that is not stored was not named";

        // The window stays open, and its user closes it again.
        trial.listener.heard.clear();
        try {
            if (const StatementSave again = window.save(); !again.failed.isEmpty())
                faults << "the second save failed: " + again.failed.join(", ") + ": " +
                              trial.listener.heard.join(" / ");
        } catch (const Error& error) {
            faults << "the second save failed: " + error.message();
        }
        judged.storedOnce(window.statement(), reading, faults);
        if (machineCounter() != reading)
            faults << "the counter is " + machineCounter().toString() + " after the second save";

        // Another statement fails at the same write, and its user closes the window without the lines that
        // were not saved: each of them is stored whole, or not at all, with the machine's counter.
        ++reading;
        const Decimal counterBefore = machineCounter();
        StatementWindow letGo(QString::number(nextStatementNumber(units)), reading);
        writes = 0;
        trial.listener.heard.clear();
        failWrite(failed, writes, failure);
        try {
            if (const StatementSave closed = letGo.save(); closed.failed.isEmpty() && writes >= failed)
                faults << "closed without its lines: a save whose write failed named no line";
        } catch (const Error& error) {
            ++toldByTheEventLoop;
            faults << "closed without its lines: the save let through: " + error.message();
        }
        setWriteFault({});
        QStringList leftFaults;
        judged.storedAsLeft(letGo.statement(), reading, leftFaults);
        if (documentsOf(books, units, visitOf(letGo.statement())).empty() &&
            machineCounter() != counterBefore)
            leftFaults << "the counter moved to " + machineCounter().toString() + " without its visit";
        for (const QString& fault : leftFaults)
            faults << "closed without its lines: " + fault;
        faults << trial.judge({}, round % 8 == 7 || round + 1 == failing.size());
        reportFailedWrite(report, faults, failed, writesOfASave);
    }
    reportFailingWrites(report, "statement", writesOfASave, failing.size(), toldByTheEventLoop);
    return report;
}

TrialReport killWhileSavingAStatement(const TrialStore& store, int sample, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 1, statementModules());
    Bookkeeper& books = trial.books;
    prepareRoute(books);
    // The stamp that a killed writer leaves holds the next one off until it is this old.
    session().yk_max_zamek = std::chrono::seconds(1);
    const StatementUnits units = StatementUnits::of(session().firm());
    // Saves the statement in a process of its own that is killed at that write, or with 0 lives on; gives the
    // writes that its save made, or 0 when it was killed.
    const auto saveInAProcess = [&](const QString& statement, int reading, int dying, QStringList& faults) {
        ChildProcess worker("trial_worker", {TrialFirm::user(1)});
        if (const QString id = worker.readLine(); id.startsWith("told"))
            faults << "the login was " + id;
        worker.send(QString("save-statement %1 %2 %3").arg(statement).arg(reading).arg(dying));
        if (dying > 0 && worker.wait() == -1)
            return 0;
        const QString saved = worker.readLine();
        if (!saved.startsWith("saved") || !saved.section(u' ', 2).isEmpty())
            faults << "the save answered " + saved;
        return saved.section(u' ', 1, 1).toInt();
    };
    int writesOfASave = 0, reading = 100;
    const WholeStatement whole = countAWholeStatement(books, writesOfASave, [&] {
        return saveInAProcess(QString::number(nextStatementNumber(units)), reading, 0, report.faults);
    });
    StatementBooks judged(books, whole);
    int kills = 0, countersLeft = 0;
    for (const int dying : writesToTry(writesOfASave, sample, seed)) {
        if (!report.faults.isEmpty())
            break;
        ++reading;
        const QString statement = QString::number(nextStatementNumber(units));
        QStringList faults;
        kills += saveInAProcess(statement, reading, dying, faults) == 0;
        for (const QString& fault : trial.judge({}))
            faults << "after the kill: " + fault;
        const int stored = judged.storedWholeOrNot(statement, reading, faults);
        const bool visited = !documentsOf(books, units, visitOf(statement)).empty();
        // The next login opens the statement again, enters what it lacks and closes it.
        if (stored < 2)
            saveInAProcess(statement, reading, 0, faults);
        judged.storedOnce(statement, reading, faults);
        // A visit stored before the kill is opened again as saved, and its counter is not written again.
        if (machineCounter() != reading) {
            if (visited)
                ++countersLeft;
            else
                faults << "the counter is " + machineCounter().toString();
        }
        for (const QString& fault : trial.judge({}))
            faults << "after the second save: " + fault;
        for (const QString& fault : faults)
            report.faults << QString("killed at write %1 of %2: %3").arg(dying).arg(writesOfASave).arg(fault);
    }
    report.figures["trials_statement_kill_writes_of_a_save"] = writesOfASave;
    report.figures["trials_statement_kills"] = kills;
    report.figures["trials_statement_kills_counter_left_behind"] = countersLeft;
    return report;
}

} // namespace tavelorn
