// A process killed at a write of the carry-overs of unfinished documents and of the stock at the year
// closing, and the same carry-overs run once more by the next login: the next firm must end as one whole run
// leaves it.

#include "consistency/consistency.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "platform/files/paths.h"
#include "support/child_process.h"
#include "support/invariants.h"
#include "support/trials/trial_firm.h"

#include <QTemporaryDir>

#include <numeric>

namespace tavelorn {
namespace {

/// A production order in progress, a service intervention with goods issued to it, an order half invoiced
/// and the stock of a location, each ticked in the closing checklist. The carry-over of the trial saves its
/// opening stock two lines a part, so that the location's layers are saved in several parts.
void leaveWorkUnfinished(Bookkeeper& books) {
    books.addItem("S");
    books.write("FP", {{"S", 1, 10}, {"S", 2, 22}, {"S", 3, 36}, {"S", 4, 52}, {"S", 5, 70}});
    books.addItem("M");
    books.addItem("V");
    books.addWork("W");
    books.write("FP", {{"M", 30, 20}});
    const DocumentNumber production =
        books.write("VY", {{.kod = "V", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}},
                           {"M", 10},
                           {"W", 1, 50}});
    books.permit(production, {{1, 6}, {2, 1}});
    books.changeUnit("SZ", {{syjedn::omodul, "ID"}});
    const DocumentNumber service = books.write(
        "SZ", {{.kod = "W", .mnoz = 1, .price = 500, .fields = {{skpzhb::hlav, true}}}, {"M", 2, 100}});
    books.invoice(service, {{.line = 1, .mnoz = 2, .price = 0}});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 200}, {"A2", 4, 150}});
    books.invoice(order, {{0, 4}});
    Cursor checklist = books.unit("FV").firm().open("SYUZAV00");
    for (const char* row : {"VYR01VY01", "OBJ01SZ01", "OBJ01OP01", "SKL0101"})
        checklist.insert({Change::named("UZAKCE", QString(row)), Change::named("UZSTAV", "ANO")});
}

/// What the carry-overs leave in the next firm, as figures that do not depend on the order of its rows.
QStringList contentsOf(Database& next) {
    QStringList contents;
    {
        const Unit unit(next, "SK", "01"); // whose set all the units of the trial share
        for (const Record& item : unit.open(skpzhb::table, "cislopz").all())
            if (!item[skpzhb::zruseno])
                contents << QString("%1 %2 %3 po %4 dod %5 uc %6 / %7")
                                .arg(item[skpzhb::cislopz], item[skpzhb::kod].trimmed(),
                                     item[skpzhb::mnoz].toString(), item[skpzhb::mnpovo].toString(),
                                     item[skpzhb::dodano].toString(), item[skpzhb::mnozuc].toString(),
                                     item[skpzhb::cena].toString());
        for (const Record& line : unit.open(skuchb::table, "cislouc").all())
            if (!line[skuchb::zruseno])
                contents << QString("%1 %2 %3 %4 / %5")
                                .arg(line[skuchb::cislouc], line[skuchb::kod].trimmed(), line[skuchb::lokace],
                                     line[skuchb::mnoz].toString(), line[skuchb::cena].toString());
    }
    std::map<QString, Decimal> balances;
    for (const Record& line : Unit(next, "UC", "01").open(uckohb::table).all())
        if (!line[uckohb::zruseno])
            balances[line[uckohb::ucetno].trimmed()] +=
                line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    for (const auto& [account, balance] : balances)
        contents << account + " " + balance.toString();
    contents.sort();
    return contents;
}

QStringList faultsOf(Database& next) {
    QStringList faults = brokenInvariants(Unit(next, "SK", "01"));
    for (const Finding& finding : checkBooks(next))
        faults << finding.test + ": " + finding.text.simplified();
    return faults;
}

/// A new next firm in the folder, carried over by a process killed at write `dying` (0: never); gives the
/// writes that the carry-overs made, or 0 when it was killed.
int carryInAProcess(const QString& folder, int dying, QStringList& faults) {
    ChildProcess worker("trial_worker", {TrialFirm::user(1)});
    if (const QString id = worker.readLine(); id.startsWith("told"))
        faults << "the login was " + id;
    if (!folder.isEmpty()) {
        if (const QString closed = worker.ask("close " + folder); closed != "closed")
            faults << "the next firm was not made: " + closed;
    }
    worker.send(QString("carry %1").arg(dying));
    if (dying > 0 && worker.wait() == -1)
        return 0;
    const QString carried = worker.readLine();
    if (!carried.startsWith("carried"))
        faults << "the carry-over answered " + carried;
    return carried.section(u' ', 1).toInt();
}

} // namespace

TrialReport killWhileCarryingOver(const TrialStore& store, int sample, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 1);
    leaveWorkUnfinished(trial.books);
    session().yk_max_zamek = std::chrono::seconds(1);
    const QTemporaryDir outside;
    const auto folder = [&](int run) {
        return asFolder(outside.path() + "/ROK2027_" + QString::number(run));
    };

    const int writes = carryInAProcess(folder(0), 0, report.faults);
    report.figures["trials_closing_writes_of_a_carry_over"] = writes;
    const QStringList whole = contentsOf(Database::at(folder(0)));
    report.faults << faultsOf(Database::at(folder(0)));
    std::vector<int> dying(writes);
    std::iota(dying.begin(), dying.end(), 1);
    if (sample > 0 && sample < writes) {
        std::shuffle(dying.begin(), dying.end(), std::mt19937(seed));
        dying.resize(sample);
    }
    int kills = 0;
    for (const int write : dying) {
        QStringList faults;
        kills += carryInAProcess(folder(write), write, faults) == 0;
        for (const QString& fault : trial.judge({}))
            faults << "the closed year after the kill: " + fault;
        carryInAProcess({}, 0, faults);
        Database& next = Database::at(folder(write));
        for (const QString& fault : faultsOf(next))
            faults << "the next firm after the second run: " + fault;
        if (const QStringList contents = contentsOf(next); contents != whole)
            faults << "the next firm after the second run differs from one run: " +
                          QStringList(contents).join(", ") + " against " + whole.join(", ");
        // Each kill has a next firm of its own, and on a server each one kept open holds a connection.
        Database::close(folder(write));
        for (const QString& fault : faults)
            report.faults
                << QString("carried over and killed at write %1 of %2: %3").arg(write).arg(writes).arg(fault);
        if (!report.faults.isEmpty())
            break;
    }
    report.figures["trials_closing_kills"] = kills;
    return report;
}

} // namespace tavelorn
