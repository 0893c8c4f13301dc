/*
 * Takes a new firm through a seeded run of random trading steps and narrows the first damage to
 * its books down to a step. Run owns the firm, the prompter, the bookkeeper and the trader; step()
 * takes one step and sorts its outcome, and check() examines the books as a whole. runThrough()
 * checks at intervals and labels faults with seed and step. doRandomBusiness() replays the seed on
 * a new firm with shorter intervals, relying on a seed to give the same steps again.
 */
#include "support/random_business.h"

#include "consistency/consistency.h"
#include "documents/module.h"
#include "handles/syerlg.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "rules/module.h"
#include "rules/refusals.h"
#include "support/business/trader.h"
#include "support/invariants.h"
#include "support/test_firm.h"

namespace tavelorn {
namespace {

// The interval is rounded down, so a run can make more checks than this: 25 steps give an interval
// of 2 and 13 checks.
constexpr int checksInARun = 10;

/// Dismisses every message, and keeps its text.
class Listener : public Prompter {
public:
    QStringList heard;

    void clearNotice() override {}

private:
    Answer showMessage(const Message& message) override {
        heard << message.text;
        return message.dismissal();
    }
    QString showNotice(const QString&, std::chrono::milliseconds, bool) override { return {}; }
    std::optional<QString> showLineDialog(const LineRequest&) override { throw Error("asked for a text"); }
    std::optional<QString> showFileDialog(const FileRequest&) override { throw Error("asked for a file"); }
    std::optional<Color> showColorDialog(Color) override { throw Error("asked for a colour"); }
    std::optional<QString> showTextEditor(const TextRequest&) override { throw Error("asked to edit"); }

    // Declared after `heard`, so that the list exists before a message can arrive and outlives the
    // scope.
    PrompterScope installed_{*this};
};

/// The others would mean that the books are damaged, or that the trader wrote nonsense.
bool isRefusalOfBusiness(const Record& logged) {
    using enum Refused;
    // Both must match: a row of another group is a fault even if its number equals one of these.
    return logged[syerlg::skupina] == "ULOZ" &&
           std::ranges::count(std::array{NotInStock, SerialNumberNotInStock, MoreThanRequested,
                                         MoreThanCorrectable, DeliveryIsUsed, RequestIsUsed,
                                         LessThanDelivered, MaterialIsInProduct},
                              Refused(logged[syerlg::cislo]));
}

class Run {
public:
    explicit Run(unsigned seed) : trader_(books_, seed) {}

    BusinessReport report;

    /// Answers the kind of the step.
    QString step() {
        const Trader::Step& step = trader_.chooseStep();
        StepCount& count = report.steps[step.name];
        try {
            const bool wasPossible = trader_.take(step);
            // A refusal outranks the answer of take(), which is also true for a document that the
            // books have turned down.
            ++(readRefusals() ? count.refused : wasPossible ? count.done : count.idle);
        } catch (const std::exception& failure) {
            report.faults << QString::fromUtf8(failure.what());
        }
        return step.name;
    }

    void check() {
        QStringList& faults = report.faults;
        faults << brokenInvariants(books_.unit("SK"));
        if (const Decimal rest = books_.balance(""); !rest.isZero())
            faults << "debit exceeds credit by " + rest.toString();
        // Two documents off by 5 and by -5 leave the total at zero, so the headers are examined
        // one by one as well.
        for (const Record& header : books_.unit("FV").open(sypohb::table).all()) {
            if (!header[sypohb::nevyrov].isZero())
                faults << header[sypohb::doklad].text() + " is not balanced";
        }
        if (const Decimal surplus = books_.balance("132") - books_.stockValue(); !surplus.isZero())
            faults << "the stock account exceeds the layers by " + surplus.toString();
        for (const Finding& finding : checkBooks(firm_.database()))
            faults << finding.test + ": " + finding.text;
    }

private:
    /// Whether the step has logged any. Whatever else failed in it, or was told to the user, is a fault.
    bool readRefusals() {
        QStringList reasons;
        // `logRead_` is the last row already read: with 4 read and 6 in the log, rows 5 and 6
        // belong to this step.
        Cursor log = books_.unit("FV").open(syerlg::table);
        while (logRead_ < log.rowCount() && log.goTo(++logRead_))
            (isRefusalOfBusiness(log.record()) ? reasons : report.faults) << log[syerlg::popis];

        const QStringList heard = std::exchange(user_.heard, {});
        if (heard.isEmpty())
            return !reasons.isEmpty();
        // A single message is accepted if it belongs to a save that failed, and the reasons of its
        // failures must be among the refusals just logged.
        if (heard.size() > 1 || books_.lastSave().ok())
            report.faults << heard;
        for (const RowFailure& failure : books_.lastSave().failures) {
            if (!reasons.contains(failure.reason))
                report.faults << failure.what + ": " + failure.reason;
        }
        return true;
    }

    // The order matters: the trader already writes its code lists through the bookkeeper while it
    // is constructed, so the firm, the listener and the bookkeeper come first.
    TestFirm firm_{{registerRules, registerDocuments}};
    Listener user_;
    Bookkeeper books_{firm_.database()};
    Trader trader_;
    int logRead_ = 0;
};

/// The first fault lies after the step `sound`, and no later than `last`.
struct Stretch {
    int sound;
    int last;
};

/// Stops at the first check that fails, and narrows the stretch to the steps since the one before.
BusinessReport runThrough(unsigned seed, Stretch& stretch) {
    const int interval = std::max((stretch.last - stretch.sound) / checksInARun, 1);
    Run run(seed);
    for (int step = 1; step <= stretch.last; ++step) {
        const QString kind = run.step();
        if (!run.report.faults.isEmpty()) {
            stretch.sound = step - 1; // the step itself has failed
        } else if (step == stretch.sound + interval || step == stretch.last) {
            // A clean check moves `sound` up, and the next one falls an interval later. Steps up
            // to the initial `sound` are replayed without a check.
            run.check();
            if (run.report.faults.isEmpty())
                stretch.sound = step;
        }
        for (QString& fault : run.report.faults) {
            fault.prepend(QString("seed %1, step %2 (%3): ").arg(seed).arg(step).arg(kind));
            // This also ends the loop over the steps.
            stretch.last = step;
        }
    }
    return run.report;
}

} // namespace

BusinessReport doRandomBusiness(unsigned seed, int steps) {
    Stretch stretch{0, steps};
    BusinessReport report = runThrough(seed, stretch);
    // Of 1000 steps, a check that fails at 300 leaves 200 to 300, and the next run checks every 10
    // steps. A clean first run leaves both bounds equal. The step counts stay those of the first
    // run.
    while (stretch.last - stretch.sound > 1) {
        if (const QStringList earlier = runThrough(seed, stretch).faults; !earlier.isEmpty())
            report.faults = earlier;
    }
    return report;
}

} // namespace tavelorn
