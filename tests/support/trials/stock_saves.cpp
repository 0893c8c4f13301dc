// A process killed at a write of the save of a document that moves goods inside the firm, and the same
// document saved once more by the next login.

#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/stock/requests.h"
#include "support/child_process.h"
#include "support/trials/trial_firm.h"

#include <numeric>

namespace tavelorn {
namespace {

/// Whether what the stored items of the document ask for has all been done: moved, delivered and costed.
QStringList unfinishedWork(Bookkeeper& books, const DocumentNumber& document) {
    QStringList faults;
    const Unit unit = books.unitOf(document);
    Cursor requests = openItems(unit, ItemKind::Request);
    for (const Record& item : requests.startingWith(document).records()) {
        const QString name = document.text() + " " + QString(item[skpzhb::kod]).trimmed();
        if (isStock(item) && item[skpzhb::dodano] != item[skpzhb::mnoz])
            faults << name + " has " + item[skpzhb::dodano].toString() + " of " +
                          item[skpzhb::mnoz].toString() + " delivered";
        if (document.module() == "VY" && item[skpzhb::mnozuc] != item[skpzhb::mnoz])
            faults << name + " has " + item[skpzhb::mnozuc].toString() + " of " +
                          item[skpzhb::mnoz].toString() + " costed";
    }
    return faults;
}

DocumentNumber newest(Bookkeeper& books, const QString& module) {
    const Unit unit = books.unit(module);
    Cursor headers = openHeaders(unit);
    return headers.seekLast(Prefix{unit.module() + unit.number()}) ? headers[sypohb::doklad]
                                                                   : DocumentNumber();
}

QString moduleOf(const QString& kind) {
    return kind == "transfer" ? "SP" : kind == "assembly" ? "JM" : "VY";
}

/// Starts a process that saves a document of the kind and is killed at write `dying` of the save, or with
/// 0 lives on; gives the writes that the save made, or 0 when it was killed.
int saveInAProcess(const QString& kind, int dying, QStringList& faults) {
    ChildProcess worker("trial_worker", {TrialFirm::user(1)});
    if (const QString id = worker.readLine(); id.startsWith("told"))
        faults << "the login was " + id;
    worker.send(QString("save-stock %1 %2").arg(kind).arg(dying));
    if (dying > 0 && worker.wait() == -1)
        return 0;
    const QString saved = worker.readLine();
    if (!saved.startsWith("saved"))
        faults << "the save answered " + saved;
    return saved.section(u' ', 1).toInt();
}

} // namespace

DocumentNumber saveStockDocument(Bookkeeper& books, const QString& kind,
                                 const std::function<void()>& beforeSaving) {
    if (kind == "transfer") {
        beforeSaving();
        return books.transfer("01", "02", {{"A1", 2, 0}, {"A2", 1, 0}});
    }
    if (kind == "assembly") {
        beforeSaving();
        return books.assemble({"P", 1, 0}, {{"A1", 1, 0}, {"A2", 2, 0}});
    }
    const DocumentNumber production = books.produce({"V", 1, 0}, {{"A2", 1, 0}, {"A3", 2, 0}, {"W", 1, 40}});
    beforeSaving();
    books.permit(production);
    return production;
}

void finishStockDocument(Bookkeeper& books, const DocumentNumber& document) {
    if (document.module() == "VY")
        books.permit(document); // what the release had not reached yet
    else
        books.change(document, {}, [](Record&, int) {});
}

TrialReport killWhileSavingStock(const TrialStore& store, int sample, unsigned seed) {
    TrialReport report;
    TrialFirm trial(store, 1);
    Bookkeeper& books = trial.books;
    books.addItem("P");
    books.addItem("V");
    books.addWork("W");
    books.addLocation("02");
    books.write("FP", {{"A1", 1000, 100}, {"A2", 1000, 100}, {"A3", 1000, 100}});
    // The stamp that a killed writer leaves on the firm holds the next one off until it is this old, as an
    // installation's MAXZAMEK says; the usual 10 s would only make the trial wait.
    session().yk_max_zamek = std::chrono::seconds(1);
    std::mt19937 random(seed);
    int kills = 0;
    report.figures["trials_stock_kills"] = 0;
    for (const QString kind : {"transfer", "assembly", "production"}) {
        const int writesOfASave = saveInAProcess(kind, 0, report.faults);
        report.figures["trials_stock_writes_of_a_" + kind.toStdString()] = writesOfASave;
        std::vector<int> dying(writesOfASave);
        std::iota(dying.begin(), dying.end(), 1);
        if (sample > 0 && sample < writesOfASave) {
            std::shuffle(dying.begin(), dying.end(), random);
            dying.resize(sample);
        }
        for (const int write : dying) {
            const DocumentNumber before = newest(books, moduleOf(kind));
            QStringList faults;
            kills += saveInAProcess(kind, write, faults) == 0;
            report.figures["trials_stock_kills"] = kills;
            for (const QString& fault : trial.judge({}))
                faults << "after the kill: " + fault;
            if (const DocumentNumber left = newest(books, moduleOf(kind)); left != before) {
                trial.listener.heard.clear();
                finishStockDocument(books, left);
                if (!books.lastSave().ok())
                    faults << "the second save of " + left.text() +
                                  " failed: " + trial.listener.heard.join(" / ");
                faults << unfinishedWork(books, left);
                for (const QString& fault : trial.judge({}))
                    faults << "after the second save: " + fault;
            }
            for (const QString& fault : faults)
                report.faults << QString("a %1 killed at write %2 of %3: %4")
                                     .arg(kind)
                                     .arg(write)
                                     .arg(writesOfASave)
                                     .arg(fault);
            if (!report.faults.isEmpty())
                return report;
        }
    }
    return report;
}

} // namespace tavelorn
