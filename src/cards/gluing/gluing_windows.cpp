/*
 * Sets up three counting windows from constant tables: each table names the operation, its counts
 * with their measure codes, and the measure that carries the minutes. `CountingWindow` takes its
 * table at construction, and the overrides here decide what a save without good cards does. The
 * chip window also keeps a plan material, shown at its head, which `addLines` turns into stock
 * material on the order.
 */
#include "cards/gluing/gluing_windows.h"


namespace tavelorn {
namespace {

constexpr int noGoodCardsQuestion = 101;
constexpr int noGoodCardsWarning = 102;

const CountedOperation leaflets{.operation = Operation("LK"),
                                .counts = {{"vysk", "Dobré \\<karty", "vysk0", "DOBRE"},
                                           {"zvysk", "Zničené \\<letáky", "zvysk0", "ODPAD"}},
                                .enteredHeading = "Zadáno",
                                .totalHeading = "Již zpracováno",
                                .timesOn = "DOBRE"};

// The good sheets alone carry the minutes, so that the plant's summary of the foil finds them there.
const CountedOperation foil{.operation = Operation("L3"),
                            .counts = {{"vysk", "Počet do\\<brých šitů", "vysk0", "DOBRE"},
                                       {"zvysk", "Počet zničených \\<šitů", "zvysk0", "ODPADS"},
                                       {"nvysk", "Počet zničených \\<folií", "nvysk0", "ODPADF"}},
                            .enteredHeading = "Zadáno",
                            .totalHeading = "Již zpracováno",
                            .timesOn = "DOBRE",
                            .timesOnlyOnTheirRow = true};

const CountedOperation chips{.operation = Operation("CI"),
                             .counts = {{"sit0", "Počet dobrých \\<karet", "sit1", "KARTY"},
                                        {"podp", "Počet zničených ka\\<ret", "podp1", "ODPADK"},
                                        {"odpc", "Počet zničených \\<čipů", "odpc1", "ODPADC"}},
                             .enteredHeading = "Zadáno",
                             .totalHeading = "Již zpracováno",
                             .timesOn = "KARTY"};

} // namespace

// The question is put only when the good count is exactly zero, so a negative count goes on
// without it. The measure name must match the one in the tables, since the entry is looked up by
// it.
bool GluingWindow::goesOnWithCounts() {
    // The foil window asks in the same words, although it counts sheets.
    return !entered("DOBRE").isZero() || goesOnWithout(noGoodCardsQuestion);
}

stkorvalepk::stkorvalepk(const EntryCall& call)
    : GluingWindow(call, {.caption = "Lepení karet na letáky"}, leaflets) {}

stkorva3mfolie::stkorva3mfolie(const EntryCall& call)
    : GluingWindow(call, {.caption = "Lepení 3M folie"}, foil) {}

stkorvacipy::stkorvacipy(const EntryCall& call)
    : CountingWindow(call, {.caption = "Lepení kontaktních čipů", .lokace = "CI"}, chips) {}

std::vector<Row> stkorvacipy::headRows() {
    return {planMaterialRow("Kontaktní čipy", "kovol", "kovolpopis", chip_, 15)};
}

void stkorvacipy::fillOwn() {
    chip_ = planMaterial(unit(), order(), "KCIP");
}

void stkorvacipy::clearOwn() {
    chip_ = {};
}

bool stkorvacipy::goesOnWithCounts() {
    // Without good cards the save still records the rest, and issues no chips.
    if (entered("KARTY").isZero())
        refuse(noGoodCardsWarning);
    // Returned whatever `refuse` gives: the warning informs and does not stop the save.
    return true;
}

void stkorvacipy::addLines(OrderLines& lines) {
    const Decimal& good = entered("KARTY");
    if (chip_.kod.isEmpty() || good.isZero())
        return;
    // Destroyed chips are used up as well as glued ones: 500 good cards and 3 destroyed chips
    // issue 503. Destroyed cards add nothing of their own.
    lines.addStockMaterial(chip_.kod, good + entered("ODPADC"));
}

} // namespace tavelorn
