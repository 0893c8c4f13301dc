#pragma once

#include "cards/counting/count_rows.h"
#include "cards/entry/entry_window.h"
#include "cards/records/order_lines.h"

#include <vector>

namespace tavelorn {

/// What a counting window counts, and how it lays the counts out.
struct CountedOperation {
    Operation operation;
    /// In the order they are entered and written.
    std::vector<Count> counts;
    /// The digits a count takes.
    int digits = 8;
    /// Above the entries and above the totals; none where the totals have labels of their own.
    QString enteredHeading, totalHeading;
    /// The measure whose row carries the minutes in a table with time columns; empty for the first row
    /// written. With `timesOnlyOnTheirRow` that row is written for them when nothing of it was counted.
    QString timesOn;
    bool timesOnlyOnTheirRow = false;
};

/// A material of the order's material plan that a counting window shows above its counts.
struct PlanMaterial {
    QString kod, popis;
};
/// The material of the order's first live plan row of `type`, with its stock item's description.
PlanMaterial planMaterial(const Unit& unit, const DocumentNumber& order, const char* type);
/// The row that shows a plan material, neither of its fields to be typed in.
Row planMaterialRow(const QString& caption, const QString& kod, const QString& popis, PlanMaterial& shown,
                    int codeWidth = 16);

/// An entry window that records pieces of an operation, each count beside the order's total of it, and the
/// processing and preparation minutes (`rezie0`, `pripr`) beside theirs (`rezie1`, `pripr1`). A window of
/// this kind says what it counts and which count it cannot do without; it may add rows above the counts,
/// lines to the order and a check after the save.
class CountingWindow : public stkorvabase {
protected:
    CountingWindow(const EntryCall& call, EntryDefaults defaults, CountedOperation counted);

    const Operation& operation() const { return counted_.operation; }
    /// What this save counts of a measure.
    const Decimal& entered(const QString& measure) const;
    bool countsNothing() const;
    /// The order's total of a measure, in its records.
    Decimal recorded(const QString& measure) const;

    /// Whether the save goes on with what is counted: the window's question or warning of a missing count.
    virtual bool goesOnWithCounts() = 0;
    /// Rows above the counts.
    virtual std::vector<Row> headRows() { return {}; }
    /// Fills and clears the window's own fields beside the counts and the totals.
    virtual void fillOwn() {}
    virtual void clearOwn() {}
    /// The order's lines of the save, written with its records.
    virtual void addLines(OrderLines&) {}
    /// The order's run (KSSEST) once the save is stored, where the operation decides it; the order's main
    /// product line is made to it in the same save. None leaves both. Asked before anything is written, so
    /// that the records of the save are counted once.
    virtual std::optional<Decimal> runAfterSave() const { return std::nullopt; }
    /// Runs once all of the save is stored.
    virtual void afterSave() {}

private:
    Layout entries() final;
    void nuluj() final;
    void plndata() final;
    bool uloz() final;

    CountedOperation counted_;
    CountRows rows_;
};

} // namespace tavelorn
