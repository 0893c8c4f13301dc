/*
 * Runs the common course of a window that counts pieces and calls the derived class at fixed
 * points. Loading clears everything, fills the recorded totals and then the window's own fields. A
 * save first passes goesOnWithCounts and the shift check, then settles the run, then stores
 * records and order lines together; afterSave follows only if the store succeeded.
 */
#include "cards/counting/counting_window.h"

#include "handles/skcisl.h"

namespace tavelorn {
namespace {

/// Counts and minutes stand in one column, as wide as the wider of them.
int columnWidth(int digits) {
    // The minutes mask has eight characters, so 7 digits give a width of 8 and 10 digits give 10.
    return std::max(digits, static_cast<int>(CountRows::minutesMask.size()));
}

} // namespace

// rows_ is built from counted_, not from the parameter, which has been moved from by then. This
// needs counted_ declared before rows_.
CountingWindow::CountingWindow(const EntryCall& call, EntryDefaults defaults, CountedOperation counted)
    : stkorvabase(call, std::move(defaults)), counted_(std::move(counted)),
      rows_(counted_.counts, {.digits = counted_.digits, .width = columnWidth(counted_.digits)}) {}

Layout CountingWindow::entries() {
    std::vector<Row> rows = headRows();
    const bool headed = !counted_.totalHeading.isEmpty();
    if (headed)
        rows.push_back({"", label(counted_.enteredHeading).width(columnWidth(counted_.digits) + 1),
                        label(counted_.totalHeading)});
    for (std::size_t index = 0; index < counted_.counts.size(); ++index)
        rows.push_back(rows_.row(*this, index));
    // Totals with captions of their own leave the captions' column empty beside the minutes.
    rows.push_back(rows_.processingRow(*this, !headed));
    rows.push_back(rows_.preparationRow(*this, !headed));
    return Form(rows);
}

void CountingWindow::nuluj() {
    rows_.clear();
    clearOwn();
    clearShift();
}

void CountingWindow::plndata() {
    // Cleared first because fill() sets only the recorded side and would leave the previous
    // order's entries standing.
    nuluj();
    rows_.fill(unit(), order(), operation());
    fillOwn();
}

bool CountingWindow::uloz() {
    if (!goesOnWithCounts() || !hasShift())
        return false;
    OperationSave save = prepareSave(operation(), rows_.minutes());
    save.records.measures = rows_.measures(operation());
    save.records.timesOn = counted_.timesOn.isEmpty() ? QString() : operation().code(counted_.timesOn);
    save.records.timesOnlyOnTheirRow = counted_.timesOnlyOnTheirRow;
    // What a window makes the run after the save is known before anything is written, so that the product
    // line follows it in the same save.
    save.run = runAfterSave();
    // The window's own lines go in before the product line is set. Without a run the product line
    // is left alone.
    save.lines = [this, run = save.run](OrderLines& lines) {
        addLines(lines);
        if (run)
            lines.setProductQuantity(*run, booking().date);
    };
    if (!store(save))
        return false;
    afterSave();
    return true;
}

const Decimal& CountingWindow::entered(const QString& measure) const {
    return rows_.entered(measure);
}

bool CountingWindow::countsNothing() const {
    return rows_.countsNothing();
}

Decimal CountingWindow::recorded(const QString& measure) const {
    return recordedTotal(unit(), order(), operation().code(measure));
}

// A code without a stock item keeps an empty description, and an empty code is not looked up at
// all.
PlanMaterial planMaterial(const Unit& unit, const DocumentNumber& order, const char* type) {
    PlanMaterial material{plannedMaterial(unit, order, {type}).trimmed(), {}};
    Cursor items = unit.open(skcisl::table, "kod");
    if (!material.kod.isEmpty() && items.seek(material.kod))
        material.popis = items[skcisl::popis];
    return material;
}

Row planMaterialRow(const QString& caption, const QString& kod, const QString& popis, PlanMaterial& shown,
                    int codeWidth) {
    return Row{caption, field(kod, shown.kod).upper().length(15).width(codeWidth).readOnly(true),
               field(popis, shown.popis).width(40).readOnly(true)};
}

} // namespace tavelorn
