#pragma once

#include "cards/counting/count_rows.h"
#include "cards/entry/entry_window.h"

namespace tavelorn {

/// A step of a production order that records only who did it, when, in which shift and how long it took:
/// its processing and preparation minutes under the step's prefix, beside what the order has recorded of
/// them. It moves no stock and adds no line to the order.
class TimedStep : public stkorvabase {
protected:
    TimedStep(const EntryCall& call, const QString& caption, const QString& prefix);

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    const Operation& operation() const { return operation_; }
    /// The save of the step's minutes, to which a step that records more adds its figures.
    OperationSave minutesSave() const;

private:
    Operation operation_;
    CountRows minutes_;
};

/// `stkorvaqal` "Kontrola kvality": the quality check of an order, under "QA".
class stkorvaqal : public TimedStep {
public:
    explicit stkorvaqal(const EntryCall& call) : TimedStep(call, "Kontrola kvality", "QA") {}
};

/// `stkorvasklad` "Sklad": the order's step at the stock, under "SK".
class stkorvasklad : public TimedStep {
public:
    explicit stkorvasklad(const EntryCall& call) : TimedStep(call, "Sklad", "SK") {}
};

} // namespace tavelorn
