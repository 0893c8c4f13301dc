// A drawing of the wire works, rod drawn into a coil, saved as the drawing page saves it, a statement row
// with its production order, while one write of the save fails, or while its process is killed, and saved
// again as the page would be.

#include "codelists/module.h"
#include "handles/druhy.h"
#include "handles/jakosti.h"
#include "handles/provozy.h"
#include "handles/skcisl.h"
#include "handles/typytahu.h"
#include "handles/vykazy.h"
#include "handles/vystav.h"
#include "platform/values/clock.h"
#include "stock/module.h"
#include "support/child_process.h"
#include "support/trials/trial_firm.h"
#include "ui/module.h"
#include "wire/codes/specification_text.h"
#include "wire/module.h"
#include "wire/statements/operation_save.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const QString plant = "TAH1", rod = "V0550C9D", coil = "T0250N0800H";
const QString batch = "C9D       |  |  |  |", drawnBatch = "          |  |  |HL|";
/// Kilograms of the rod that each drawing draws into the coil.
constexpr int drawn = 10;

Modules wireModules() {
    return {registerUi, registerCodeLists, registerStock, registerWire};
}

/// The plant TAH1 draws at 01 into orders of VY01, which keeps no states here; the rod lies in one batch
/// big enough for every save of a trial, and the coil has its card.
void prepareWorks(Bookkeeper& books) {
    Database& firm = session().firm();
    for (Cursor states = books.unit("VY").open(vystav::table); states.top();)
        states.remove();
    firm.open(provozy::table.text())
        .insert({{provozy::provoz, plant},
                 {provozy::prtyp, 1},
                 {provozy::vyjednno, "VY01"},
                 {provozy::lokace, "01"}});
    firm.open(druhy::table.text()).insert({{druhy::druh, "V"}, {druhy::popis, "Válcovaný drát"}});
    firm.open(druhy::table.text()).insert({{druhy::druh, "T"}, {druhy::popis, "Tažený drát"}});
    firm.open(jakosti::table.text()).insert({{jakosti::jakost, "C9D"}});
    firm.open(typytahu::table.text())
        .insert({{typytahu::provoz, plant}, {typytahu::typtahu, "HL"}, {typytahu::skkodu, "H"}});
    for (const QString& code : {rod, coil})
        books.addItem(code, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
    books.write("FP",
                {{.kod = rod, .mnoz = 5000, .price = 20, .serialNumbers = {batch}, .serialForWhole = true}});
}

/// What the drawings have stored: the rows, each naming its order, and the stock that their orders moved.
struct Drawn {
    int rows = 0;
    int withoutOrder = 0;
    Decimal rod, coil;

    QString text() const {
        return QString("%1 rows (%2 without an order), rod %3, coil %4")
            .arg(rows)
            .arg(withoutOrder)
            .arg(rod.toString(), coil.toString());
    }
};

Drawn drawnSoFar(Bookkeeper& books) {
    Drawn found{.rod = books.stock(rod), .coil = books.stock(coil)};
    const Unit unit = Unit::current();
    if (!unit.firm().has(unit.tableName(vykazy::table)))
        return found;
    for (const Record& row : unit.open(vykazy::table).all()) {
        ++found.rows;
        found.withoutOrder += row[vykazy::doklad].isEmpty();
    }
    return found;
}

/// Each row whole with its order and its stock, or no row and no stock moved: `saves` drawings stored since
/// `start`.
QStringList storedWhole(const Drawn& start, const Drawn& now, int saves) {
    QStringList faults;
    if (now.withoutOrder > 0)
        faults << "a statement without its order: " + now.text();
    if (now.rows != start.rows + saves || now.rod != start.rod - drawn * saves ||
        now.coil != start.coil + drawn * saves)
        faults << QString("%1 drawings stored after %2, but %3").arg(saves).arg(start.text(), now.text());
    return faults;
}

const QString failure = "Zápis se nezdařil.";

} // namespace

bool saveDrawing() {
    const Plant drawing = plantOf(plant);
    const Changes fields{Change::named("PROVOZ", plant),
                         Change::named("DATUM", trialDay),
                         Change::named("ZADAVAL", session().gaktjmeno),
                         Change::named("DATZADA", Clock::now()),
                         Change::named("IKOD", rod),
                         Change::named("ISCISLO", batch),
                         Change::named("OKOD", coil),
                         Change::named("OSCISLO", drawnBatch),
                         Change::named("OMNOZ", Decimal(drawn)),
                         Change::named("ODIST", Decimal(1)),
                         Change::named("TYPTAHU", "HL"),
                         Change::named("LOKACE", drawing.lokace)};
    const OperationOrder order{.plant = drawing,
                               .location = drawing.lokace,
                               .date = trialDay,
                               .product = coil,
                               .productSerial = drawnBatch,
                               .quantity = Decimal(drawn),
                               .pieces = Decimal(1),
                               .input = rod,
                               .batch = batch,
                               .withoutDirectIssue = !wirecode::followsLayout(batch)};
    return writeNewOperation(drawing.page, fields, order);
}

TrialReport failEachWriteOfAWireStatement(const TrialStore& store, int sample, unsigned seed) {
    TrialFirm trial(store, 0, wireModules());
    Bookkeeper& books = trial.books;
    prepareWorks(books);
    Drawn before = drawnSoFar(books);
    return failEachWrite(trial,
                         {.name = "wire",
                          .save = saveDrawing,
                          .afterFailing =
                              [&](bool saved) {
                                  const Drawn now = drawnSoFar(books);
                                  QStringList faults =
                                      storedWhole(before, now, now.rows - before.rows == 1 ? 1 : 0);
                                  if (!saved && now.rows != before.rows)
                                      faults << "a save told as failed stored " + now.text();
                                  return faults;
                              },
                          .afterSaving =
                              [&] {
                                  QStringList faults = storedWhole(before, drawnSoFar(books), 1);
                                  before = drawnSoFar(books);
                                  return faults;
                              }},
                         failure, sample, seed);
}

TrialReport killWhileSavingAWireStatement(const TrialStore& store, int sample, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 1, wireModules());
    Bookkeeper& books = trial.books;
    prepareWorks(books);
    session().yk_max_zamek = std::chrono::seconds(1);
    // Saves in a process of its own that is killed at that write, or with 0 lives on; gives the writes that
    // its save made, or 0 when it was killed.
    const auto saveInAProcess = [&](int dying, QStringList& faults) {
        ChildProcess worker("trial_worker", {TrialFirm::user(1)});
        if (const QString id = worker.readLine(); id.startsWith("told"))
            faults << "the login was " + id;
        worker.send(QString("save-drawing %1").arg(dying));
        if (dying > 0 && worker.wait() == -1)
            return 0;
        const QString saved = worker.readLine();
        if (!saved.startsWith("saved") || saved.section(u' ', 2, 2) != "1")
            faults << "the save answered " + saved;
        return saved.section(u' ', 1, 1).toInt();
    };
    Drawn before = drawnSoFar(books);
    const int writesOfASave = saveInAProcess(0, report.faults);
    report.faults << storedWhole(before, drawnSoFar(books), 1);
    before = drawnSoFar(books);
    int kills = 0;
    for (const int dying : writesToTry(writesOfASave, sample, seed)) {
        if (!report.faults.isEmpty())
            break;
        QStringList faults;
        kills += saveInAProcess(dying, faults) == 0;
        for (const QString& fault : trial.judge({}))
            faults << "after the kill: " + fault;
        const Drawn now = drawnSoFar(books);
        faults << storedWhole(before, now, now.rows - before.rows == 1 ? 1 : 0);
        // The next login enters the same drawing again, where it was not stored.
        if (now.rows == before.rows)
            saveInAProcess(0, faults);
        faults << storedWhole(before, drawnSoFar(books), 1);
        before = drawnSoFar(books);
        for (const QString& fault : trial.judge({}))
            faults << "after the second save: " + fault;
        for (const QString& fault : faults)
            report.faults << QString("killed at write %1 of %2: %3").arg(dying).arg(writesOfASave).arg(fault);
    }
    report.figures["trials_wire_kill_writes_of_a_save"] = writesOfASave;
    report.figures["trials_wire_kills"] = kills;
    return report;
}

} // namespace tavelorn
