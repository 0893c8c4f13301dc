/*
 * Carries one test run from the choice of units to the finished report. examine() runs a check
 * once to look; if something was reported and a repair is due, it runs the check again inside a
 * transaction. report() fills seen_ in both passes but calls the repair only in the second, and
 * keep() turns what was seen into findings and log lines. Repairs queue follow-up checks with
 * settle(). finish() works that queue off and moves the findings out, so it must be the last call.
 */
#include "consistency/inspection.h"

#include "core/writes/guarded_transaction.h"
#include "handles/syjedn.h"
#include "platform/values/czech.h"

namespace tavelorn::consistency {

Inspection::Inspection(QString test, Database& firm, TestOptions options)
    : test_(std::move(test)), firm_(firm), options_(std::move(options)) {
    service_.servisni_stav = true;
}

std::vector<Unit> Inspection::stockUnits() const {
    std::vector<Unit> found;
    for (const Record& row : firm_.open(syjedn::table.inSet("00"), "jednno").startingWith("SK")) {
        if (options_.set.isEmpty() || options_.set == row[syjedn::jednno])
            found.emplace_back(firm_, "SK", row[syjedn::jednno]);
    }
    return found;
}

std::vector<Unit> Inspection::units() const {
    // If no SK unit exists for the chosen set, units can still match by their own stock set, but
    // no longer by sharing its documents.
    const std::optional<Unit> stock = Unit::find(firm_, "SK", options_.set);
    const auto inSet = [&](const Sets& sets) {
        return options_.set.isEmpty() || sets.stock == options_.set ||
               (stock && sets.documents == stock->sets().documents);
    };
    const auto inScope = [this](const QString& unit) {
        return options_.scope.isEmpty() || std::ranges::any_of(options_.scope, [&](const QString& code) {
                   // A code may be shorter than the unit: "FV" lets in FV01 and FV02, while "FV01"
                   // leaves FV02 out.
                   return unit.startsWith(code);
               });
    };

    std::vector<Unit> found;
    for (const Record& row : firm_.open(syjedn::table.inSet("00"), "jednno").all()) {
        const std::optional<Unit> unit = Unit::find(firm_, row[syjedn::modul], row[syjedn::jednno]);
        if (unit && inSet(unit->sets()) && inScope(unit->module() + unit->number()))
            found.push_back(*unit);
    }
    return found;
}

bool Inspection::coversLocation(const QString& location) const {
    return options_.scope.isEmpty() || options_.scope.contains(location);
}

void Inspection::examine(const Work& check, Repair when) {
    seen_.clear();
    check();
    if (seen_.empty())
        return;

    // This is a copy because repairInTransaction() clears seen_ for its second pass. If that pass
    // fails, the differences of the first are kept together with the reason, since the corrections
    // were rolled back.
    const std::vector<Difference> atFirstSight = seen_;
    // Repair::Always goes on to the transaction even when the options ask for no repair.
    if (!options_.repair && when == Repair::WhenAsked)
        keep(atFirstSight);
    else if (const std::optional<QString> failure = repairInTransaction(check))
        keep(atFirstSight, *failure);
    else
        keep(seen_);
}

std::optional<QString> Inspection::repairInTransaction(const Work& check) {
    std::optional<QString> failure;
    // Checks queued by a pass that fails rest on writes that were rolled back. They are taken off
    // the end until the queue has its former length: with 3 waiting before and 5 after, the last
    // two go, and their keys with them so that they can be queued again.
    const std::size_t waitingBefore = unsettled_.size();
    seen_.clear();
    repairing_ = true;
    try {
        GuardedTransaction transaction(firm_);
        check();
        transaction.commit();
    } catch (const Error& error) {
        failure = error.message();
        for (; unsettled_.size() > waitingBefore; unsettled_.pop_back())
            unsettledKeys_.erase(unsettled_.back().first);
    }
    repairing_ = false;
    return failure;
}

void Inspection::keep(const std::vector<Difference>& differences, const QString& failure) {
    for (const auto& [text, mark] : differences) {
        findings_.push_back({.test = test_, .text = text, .corrected = mark.has_value(), .failure = failure});
        // A text of several lines becomes several log entries, so that finish() puts the same line
        // break before each.
        log_ << (text + mark.value_or(QString())).split('\n');
    }
    if (!failure.isEmpty())
        log_ << "Opravu se nepodařilo zapsat: " + failure;
}

void Inspection::report(const QString& text) {
    seen_.push_back({text, std::nullopt});
}

void Inspection::report(const QString& text, const QString& mark, const Work& repair) {
    report(text);
    if (!repairing_)
        return;
    markCorrected(mark); // a repair that throws takes the mark with it
    repair();
}

void Inspection::markCorrected(const QString& mark) {
    // A report() must have come before in the same pass, as seen_ may not be empty here.
    seen_.back().mark = mark;
}

void Inspection::settle(const QString& key, Work check) {
    if (unsettledKeys_.insert(key).second)
        unsettled_.emplace_back(key, std::move(check));
}

TestResult Inspection::finish() {
    while (!unsettled_.empty()) {
        // The entry is moved out and its key freed before the check runs. The check can therefore
        // queue the same key again or add others, and the loop goes on until nothing waits.
        const auto [key, check] = std::move(unsettled_.front());
        unsettled_.pop_front();
        unsettledKeys_.erase(key);
        // What the check reports is dropped here; only a failure becomes a finding, and the next
        // check still runs.
        if (const std::optional<QString> failure = repairInTransaction(check))
            keep({{"Po opravě zbývá přepočítat " + key, std::nullopt}}, *failure);
    }
    TestResult result{.findings = std::move(findings_)};
    // The break stands before each line, as in the log header, so the body can be appended
    // straight after it.
    for (const QString& line : log_)
        result.report += "\r\n" + line;
    return result;
}

QString figure(Decimal number, int decimals) {
    // Too long a number shifts its line rather than lose the heller that differs.
    return czech::plainNumber(number, decimals).rightJustified(12);
}

QString shouldBe(Decimal stored, Decimal computed) {
    return figure(stored) + " má být " + figure(computed);
}

} // namespace tavelorn::consistency
