/*
 * Runs a step that records minutes alone: one operation, built from the prefix, serves both for
 * reading the order's recorded minutes and for writing the new ones.
 */
#include "cards/general/timed_steps.h"

namespace tavelorn {

TimedStep::TimedStep(const EntryCall& call, const QString& caption, const QString& prefix)
    : stkorvabase(call, {.caption = caption}), operation_(prefix), minutes_({}) {}

Layout TimedStep::entries() {
    return Form{headings(), minutes_.processingRow(*this), minutes_.preparationRow(*this)};
}

void TimedStep::nuluj() {
    minutes_.clear();
    clearShift();
}

void TimedStep::plndata() {
    nuluj();
    minutes_.fill(unit(), order(), operation_);
}

OperationSave TimedStep::minutesSave() const {
    return prepareSave(operation_, minutes_.minutes());
}

// A refusal by `goesOnDespite` stops before anything is stored.
bool TimedStep::uloz() {
    return goesOnDespite() && store(minutesSave());
}

} // namespace tavelorn
