/*
 * Builds a firm with known books, makes chosen writes of a save fail, and judges whether the books
 * still hold together. failEachWrite first runs one save to the end just to count its writes, then
 * repeats the save with one write failing per round, saves again if it did not succeed, and hands
 * the books to TrialFirm::judge. Counting and failing share the one hook of setWriteFault, so it
 * is cleared before each judgement. What the program tells its user gathers in the listener's
 * heard, which is emptied before a failing save and before its repeat.
 */
#include "support/trials/trial_firm.h"

#include "consistency/consistency.h"
#include "core/access/edit_lock.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/storage/store.h"
#include "rules/module.h"
#include "support/invariants.h"

#include <numeric>
#include <set>

namespace tavelorn {
namespace {

/// Another login with the administrator's rights.
void addUser(const QString& name) {
    Cursor row = openTable(sylusk::table, "jmeno");
    row.seek("_SPRAVCE", 1);
    // The row is a copy of the one just sought, so the rights come along without being listed
    // here; only the two names and nrrec differ.
    row.insert(
        Record(row.record()).set({{sylusk::jmeno, name}, {sylusk::uzjmeno, name}, {sylusk::nrrec, 0}}));
}

/// The items of the reported number and the total are there.
QString differenceFrom(Bookkeeper& books, const QStringList& reported) {
    // The words of a reported line are its kind, the document's number, the count of items and the
    // total. An empty result means that the books agree.
    const DocumentNumber document(reported.value(1));
    try {
        const Decimal total = books.header(document)[sypohb::devcastka];
        // A payment is compared no further than this: its header could be read.
        if (reported[0] == trial_log::payment)
            return {};
        const auto lines = books.lines(document).size();
        // A total that cannot be parsed is compared as -1, so it shows up as a difference from an
        // ordinary total.
        if (QString::number(lines) == reported.value(2) &&
            total == Decimal::parse(reported.value(3)).value_or(-1))
            return {};
        return QString("has %1 items and a total of %2").arg(lines).arg(total.toString());
    } catch (const Error& error) {
        return error.message();
    }
}

/// The documents whose ledger lines do not balance, with what debit exceeds credit by.
QStringList unbalancedDocuments(const Bookkeeper& books) {
    // Lines with ucstr set add to their document's balance and the others subtract: 121 against
    // 100 and 21 ends at zero, and the document is left out of the result.
    std::map<QString, Decimal> balances;
    for (const Record& line : books.unit("UC").open(uckohb::table).all()) {
        if (!line[uckohb::zruseno] && !QStringList{"W", "X", "Y"}.contains(line[uckohb::pricina]))
            balances[line[uckohb::doklad].text()] +=
                line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    QStringList unbalanced;
    for (const auto& [document, balance] : balances) {
        if (!balance.isZero())
            unbalanced << document + " " + balance.toString() + " [" +
                              books.postings(DocumentNumber(document)).join("; ") + "]";
    }
    return unbalanced;
}

// A state of exactly zero passes. Both the short and the full judgement end with this check.
QStringList negativeStock(const Bookkeeper& books) {
    QStringList faults;
    for (const Record& state : books.unit("SK").open(skstlo::table).all()) {
        if (state[skstlo::stav] < 0)
            faults << "negative stock of " + state[skstlo::kod] + ": " + state[skstlo::stav].toString();
    }
    return faults;
}

} // namespace

Answer TrialListener::showMessage(const Message& message) {
    // Runs of white space become single spaces, so a text that is looked for in heard must have
    // none itself.
    heard << message.text.simplified();
    return message.dismissal();
}

// Nobody is there to answer, so this request and the three below end the save with an Error
// instead of going on with an invented value.
std::optional<QString> TrialListener::showLineDialog(const LineRequest&) {
    throw Error("asked for a text");
}

std::optional<QString> TrialListener::showFileDialog(const FileRequest&) {
    throw Error("asked for a file");
}

std::optional<Color> TrialListener::showColorDialog(Color) {
    throw Error("asked for a colour");
}

std::optional<QString> TrialListener::showTextEditor(const TextRequest&) {
    throw Error("asked to edit a text");
}

TrialFirm::Adoption::Adoption(const TrialStore& store) {
    store.adopt();
    // The sign is taken only when the session's login does not already count as living.
    if (const QString login = session().gaktzamek; !sessionLives(login))
        sign = holdSessionSign(login);
}

namespace {

// Takes the list by value, so the caller's stays as it was; rules and documents are put ahead of
// the trial's own modules.
Modules withTheBooks(Modules more) {
    more.insert(more.begin(), {registerRules, registerDocuments});
    return more;
}

} // namespace

TrialFirm::TrialFirm(const TrialStore& store, int users, const Modules& more)
    : firm{withTheBooks(more)}, adoption_(store) {
    books.on(trialDay);
    for (const char* kod : {"A1", "A2", "A3"})
        books.addItem(kod);
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    // Opening stock of 40 pieces each; a trial whose saves use up more has to write a further
    // purchase first.
    books.write("FP", {{"A1", 40, 100}, {"A2", 40, 100}, {"A3", 40, 100}});
    for (int number = 1; number <= users; ++number)
        addUser(user(number));
}

// Write numbers count from 1, as failWrite does. A sample of 0, or one not below the count, gives
// every write in order; 5 of 12 gives five different numbers in shuffled order, the same again for
// the same seed.
std::vector<int> writesToTry(int writesOfASave, int sample, unsigned seed) {
    std::vector<int> writes(writesOfASave);
    std::iota(writes.begin(), writes.end(), 1);
    if (sample > 0 && sample < writesOfASave) {
        std::shuffle(writes.begin(), writes.end(), std::mt19937(seed));
        writes.resize(sample);
    }
    return writes;
}

QStringList TrialFirm::judge(const QStringList& log, bool wholeBooks) {
    QStringList faults;
    for (const QString& line : log) {
        const QStringList words = line.split(u' ');
        if (words[0] == trial_log::fault) {
            // Skips the leading word and the space after it, leaving the fault's own text.
            faults << line.mid(trial_log::fault.size() + 1);
        } else if (words[0] == trial_log::sale || words[0] == trial_log::purchase ||
                   words[0] == trial_log::payment) {
            if (const QString difference = differenceFrom(books, words); !difference.isEmpty())
                faults << "reported as " + line + ", but " + difference;
        }
    }

    // The short judgement covers the log and negative stock; the checks below read the whole
    // books.
    if (!wholeBooks)
        return faults << negativeStock(books);
    faults << brokenInvariants(books.unit("SK"));
    if (const Decimal rest = books.balance(""); !rest.isZero())
        faults << "debit exceeds credit by " + rest.toString() + ", in " +
                      unbalancedDocuments(books).join(", ");
    // The balance of account 132 has to equal the value of the stock layers.
    if (const Decimal surplus = books.balance("132") - books.stockValue(); !surplus.isZero())
        faults << "the stock account exceeds the layers by " + surplus.toString();
    for (const Finding& finding : checkBooks(firm.database()))
        faults << finding.test + ": " + finding.text.simplified();

    faults << negativeStock(books);
    std::set<QString> numbers;
    for (const Record& header : openHeaders(books.unit("FV")).all()) {
        if (!numbers.insert(header[sypohb::doklad].text()).second)
            faults << "two documents numbered " + header[sypohb::doklad].text();
    }
    return faults;
}

// The hook keeps a reference to `writes`, so it must be cleared before that counter goes away. The
// counter should start at 0: with `failed` 3, two writes pass, the third throws and later ones
// pass again.
void failWrite(int failed, int& writes, const QString& failure, QString* failedTable) {
    setWriteFault([failed, &writes, failure, failedTable](const QString& table) {
        if (++writes != failed)
            return;
        if (failedTable)
            *failedTable = table;
        throw StorageError(StorageError::Reason::Other, failure + " (" + table + ")");
    });
}

TrialReport failEachWrite(TrialFirm& trial, const FailingSave& save, const QString& failure, int sample,
                          unsigned seed) {
    TrialReport report;
    int writesOfASave = 0;
    setWriteFault([&](const QString&) { ++writesOfASave; });
    const bool counted = save.save();
    setWriteFault({});
    if (!counted)
        report.faults << "the first save failed: " + trial.listener.heard.join(" / ");
    report.faults << save.afterSaving();
    int toldByTheEventLoop = 0;
    const std::vector<int> failing = writesToTry(writesOfASave, sample, seed);
    // The first round with a fault ends the trial, since later rounds would start from books
    // already known to be wrong.
    for (std::size_t round = 0; round < failing.size() && report.faults.isEmpty(); ++round) {
        const int failed = failing[round];
        QStringList faults;
        int writes = 0;
        trial.listener.heard.clear();
        failWrite(failed, writes, failure);
        bool saved = false, thrown = false;
        try {
            saved = save.save();
        } catch (const Error& error) {
            // `saved` stays false here, so a save that threw is repeated below like one that
            // reported its failure.
            thrown = true;
            ++toldByTheEventLoop;
            if (!save.throwsAreTold)
                faults << "the save let through: " + error.message();
            else if (!error.message().contains(failure))
                faults << "the save failed with: " + error.message();
        }
        setWriteFault({});
        faults << save.afterFailing(saved);
        if (!saved && !thrown && !trial.listener.heard.join(" / ").contains(failure))
            faults << "the failure was not told: " + trial.listener.heard.join(" / ");

        // The window keeps what was entered, and its user saves again.
        if (!saved) {
            trial.listener.heard.clear();
            if (!save.save())
                faults << "the second save failed: " + trial.listener.heard.join(" / ");
        }
        faults << save.afterSaving();
        // The whole books are judged in every eighth round and in the last: with 20 failing
        // writes, after the 8th, 16th and 20th.
        faults << trial.judge({}, round % 8 == 7 || round + 1 == failing.size());
        reportFailedWrite(report, faults, failed, writesOfASave);
    }
    reportFailingWrites(report, save.name, writesOfASave, failing.size(), toldByTheEventLoop);
    return report;
}

void reportFailedWrite(TrialReport& report, const QStringList& faults, int failed, int writesOfASave) {
    for (const QString& fault : faults)
        report.faults << QString("with write %1 of %2 failing: %3").arg(failed).arg(writesOfASave).arg(fault);
}

void reportFailingWrites(TrialReport& report, const QString& name, int writesOfASave, std::size_t failed,
                         int toldByTheEventLoop) {
    // For the name "statement", the first figure is trials_statement_writes_of_a_save.
    const std::string prefix = "trials_" + name.toStdString() + "_writes_";
    report.figures[prefix + "of_a_save"] = writesOfASave;
    report.figures[prefix + "failed"] = double(failed);
    report.figures[prefix + "failed_told_by_the_event_loop"] = toldByTheEventLoop;
}

} // namespace tavelorn
