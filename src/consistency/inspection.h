#pragma once

#include "consistency/consistency.h"
#include "core/writes/write_context.h"
#include "ui/windows/progress.h"

#include <deque>
#include <set>

namespace tavelorn::consistency {

/// One run of one test: what it covers, what it has found, and the transactions of its repairs.
class Inspection {
public:
    using Work = std::function<void()>;
    enum class Repair { WhenAsked, Always };

    Inspection(QString test, Database& firm, TestOptions options);

    // What is tested

    Database& firm() const { return firm_; }
    /// The units of module SK that stand for the tested stock sets.
    std::vector<Unit> stockUnits() const;
    /// The units in scope that work with those sets, or keep their documents where the stock unit does.
    std::vector<Unit> units() const;
    bool coversLocation(const QString& location) const;

    // Checking

    /// Runs the check of one subject. If it reports anything and repair is on, it runs again in a
    /// transaction, so it must read what it compares itself.
    void examine(const Work& check, Repair when = Repair::WhenAsked);
    /// A difference that is only reported, unless markCorrected() follows.
    void report(const QString& text);
    /// A difference that `repair` corrects when its time comes. The log then has `mark` after the text.
    void report(const QString& text, const QString& mark, const Work& repair);
    bool repairing() const { return repairing_; }
    /// For the difference reported last.
    void markCorrected(const QString& mark);

    /// Has a check repair its subject at the end of the test, and report nothing. It is for sums that rest on
    /// a repaired row; of those that wait under one key, only the first runs.
    void settle(const QString& key, Work check);

    /// The flags of every repair: the row is stored as written.
    const WriteContext& service() const { return service_; }

    // Telling the user

    void heading(const QString& text) { log_ << text; }
    sybott& progress() { return progress_; }

    /// Settles what waits. The report has only the body of the log.
    TestResult finish();

private:
    struct Difference {
        QString text;
        std::optional<QString> mark; ///< when it is corrected
    };

    /// Gives the reason when it fails; nothing is written then.
    std::optional<QString> repairInTransaction(const Work& check);
    void keep(const std::vector<Difference>& differences, const QString& failure = {});

    QString test_;
    Database& firm_;
    TestOptions options_;
    WriteContext service_;
    sybott progress_;

    bool repairing_ = false;
    std::vector<Difference> seen_; // of the subject being examined
    std::deque<std::pair<QString, Work>> unsettled_;
    std::set<QString> unsettledKeys_;

    Findings findings_;
    QStringList log_;
};

/// A number as the logs have it: twelve characters wide.
QString figure(Decimal number, int decimals = 2);
/// Both figures, with "má být" between them.
QString shouldBe(Decimal stored, Decimal computed);

} // namespace tavelorn::consistency
