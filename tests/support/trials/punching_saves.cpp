// The save of the card plant's punching window, while one write of it fails, or while its process is killed,
// and saved again as the window would be.

#include "cards/records/operation_save.h"
#include "handles/price_list_fields.h"
#include "handles/vkcsci.h"
#include "support/child_process.h"
#include "support/trials/trial_firm.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

/// What the punching saves have written to an order: its punched cards and its lines, and what is left at
/// the punching of the foil that they issue at once.
struct Punched {
    Decimal cards;
    std::size_t lines = 0;
    Decimal foil;

    bool operator==(const Punched&) const = default;
    QString text() const {
        return QString("%1 cards on %2 lines, %3 of the foil left")
            .arg(cards.toString())
            .arg(lines)
            .arg(foil.toString());
    }
};

/// What one whole save adds: the cards, the two overhead lines and the line of the foil, which it takes out
/// of the punching's stock.
constexpr int cardsOfASave = 900;
constexpr std::size_t linesOfASave = 3;
constexpr int foilOfASave = 5;

Punched punched(Bookkeeper& books, const DocumentNumber& order) {
    return {recordedTotal(books.unitOf(order), order, "VY-VYSEK"), books.lines(order).size(),
            books.stock("FOLIE", "VY")};
}

Punched plusASave(Punched before) {
    return {before.cards + cardsOfASave, before.lines + linesOfASave, before.foil - foilOfASave};
}

const QString failure = "Zápis se nezdařil.";

/// The plant of a trial: the cards KARTA, the work of its overheads and its location VY, which has the foil
/// of more saves than a trial makes, and an order.
DocumentNumber preparePlant(Bookkeeper& books) {
    books.addItem("KARTA");
    books.addItem("FOLIE");
    books.addWork("3-11");
    books.addWork("3-01");
    books.addLocation("VY");
    books.unit("SK")
        .open(vkcsci::table)
        .insert({{price_list_fields::kod, "3-11"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 200}});
    books.write("FP", {{"FOLIE", 100000, 2, "VY"}});
    return books.produce({"KARTA", 1000, 0}, {});
}

} // namespace

OperationOutcome savePunching(Bookkeeper& books, const DocumentNumber& order) {
    const OperationEntry entry{Operation("VY"),
                               {{"VY-VYSEK", cardsOfASave}, {"VY-ZVYSEK", 20}, {"VY-ZNIC", 3}},
                               {45, 10},
                               bookingFor(books.unitOf(order), {}, trialDay, "R")};
    // The foil goes out at once, as a window's issue does where its workshop delivers its issues.
    return saveOperation(books.unitOf(order), {.order = order,
                                               .location = "VY",
                                               .records = entry,
                                               .lines =
                                                   [](OrderLines& lines) {
                                                       lines.addOverhead("3-11", 45);
                                                       lines.addOverhead("3-01", 45);
                                                       lines.addStockMaterial("FOLIE", foilOfASave);
                                                   },
                                               .deliversAtOnce = true});
}

TrialReport failEachWriteOfAPunching(const TrialStore& store, int sample, unsigned seed) {
    TrialFirm trial(store, 0);
    Bookkeeper& books = trial.books;
    const DocumentNumber order = preparePlant(books);
    Punched before = punched(books, order);
    return failEachWrite(trial,
                         {.name = "punching",
                          .save = [&] { return savePunching(books, order).saved(); },
                          .throwsAreTold = true,
                          .afterFailing =
                              [&](bool saved) {
                                  QStringList faults;
                                  const Punched now = punched(books, order);
                                  if (now != before && now != plusASave(before))
                                      faults << "the order has " + now.text() + " after " + before.text();
                                  if (!saved && now != before)
                                      faults << "a save told as failed stored " + now.text() + " after " +
                                                    before.text();
                                  return faults;
                              },
                          .afterSaving =
                              [&] {
                                  QStringList faults;
                                  if (const Punched again = punched(books, order); again != plusASave(before))
                                      faults << "the order has " + again.text() + " after a save, " +
                                                    before.text() + " before";
                                  before = plusASave(before);
                                  return faults;
                              }},
                         failure, sample, seed);
}

TrialReport killWhileSavingAPunching(const TrialStore& store, int sample, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 1);
    Bookkeeper& books = trial.books;
    const DocumentNumber order = preparePlant(books);
    session().yk_max_zamek = std::chrono::seconds(1);
    // Saves in a process of its own that is killed at that write, or with 0 lives on; gives the writes that
    // its save made, or 0 when it was killed.
    const auto saveInAProcess = [&](int dying, QStringList& faults) {
        ChildProcess worker("trial_worker", {TrialFirm::user(1)});
        if (const QString id = worker.readLine(); id.startsWith("told"))
            faults << "the login was " + id;
        worker.send(QString("punch %1 %2").arg(order.text()).arg(dying));
        if (dying > 0 && worker.wait() == -1)
            return 0;
        const QString saved = worker.readLine();
        if (!saved.startsWith("saved") || saved.section(u' ', 2, 2) != "1")
            faults << "the save answered " + saved;
        return saved.section(u' ', 1, 1).toInt();
    };
    const int writesOfASave = saveInAProcess(0, report.faults);
    Punched before = punched(books, order);
    int kills = 0;
    for (const int dying : writesToTry(writesOfASave, sample, seed)) {
        if (!report.faults.isEmpty())
            break;
        QStringList faults;
        kills += saveInAProcess(dying, faults) == 0;
        for (const QString& fault : trial.judge({}))
            faults << "after the kill: " + fault;
        const Punched now = punched(books, order);
        if (now != before && now != plusASave(before))
            faults << "the order has " + now.text() + " after the kill, " + before.text() + " before";
        // The next login enters the same figures again, where they were not stored.
        if (now == before)
            saveInAProcess(0, faults);
        if (const Punched again = punched(books, order); again != plusASave(before))
            faults << "the order has " + again.text() + " after the second save, " + before.text() +
                          " before";
        before = plusASave(before);
        for (const QString& fault : faults)
            report.faults << QString("killed at write %1 of %2: %3").arg(dying).arg(writesOfASave).arg(fault);
    }
    report.figures["trials_punching_kill_writes_of_a_save"] = writesOfASave;
    report.figures["trials_punching_kills"] = kills;
    return report;
}

} // namespace tavelorn
