/*
 * Records a pass over the inspection line at one appearance. The appearance picks the operation,
 * so a change of it goes through `fill`, which clears the counts and reads the recorded ones at
 * the new level. `uloz` writes the counts and the minutes under that same operation.
 */
#include "cards/inspection/appearance.h"
#include "cards/inspection/inspection_messages.h"
#include "cards/inspection/inspection_windows.h"
#include "platform/forms/lists/combo_box.h"

namespace tavelorn {

stkorvainsp::stkorvainsp(const EntryCall& call)
    : AppearanceEntry(call, {.caption = "Inspekční linka"}),
      counts_(
          {{"vysk", "\\<Dobré karty", "vysk0", "DOBRE"}, {"zvysk", "\\<Neshodné karty", "zvysk0", "ODPAD"}},
          {.processingCaption = "Doba zpra\\<cování (v min.):"}) {}

Layout stkorvainsp::entries() {
    return Column{
        Form{
            {"\\<Vzhled karty", field<ComboBox>("urovenzprac", urovenzprac_)
                                    .items(appearances())
                                    .columns({{2}, {30}})
                                    .width(34)
                                    .changed([this] { fill(true); })},
        },
        Form{headings(), counts_.row(*this, 0), counts_.row(*this, 1), counts_.processingRow(*this),
             counts_.preparationRow(*this)},
    };
}

// Worked out anew on each call from the current choice: "H" gives codes such as KAHDOBRE, and no
// choice gives "-" as the level.
Operation stkorvainsp::operation() const {
    return Operation("KA", levelOf(urovenzprac_));
}

void stkorvainsp::clear(bool keepsAppearance) {
    counts_.clear();
    clearShift();
    if (!keepsAppearance)
        urovenzprac_.clear();
}

void stkorvainsp::fill(bool keepsAppearance) {
    clear(keepsAppearance);
    if (!hasOrder())
        return;
    counts_.fill(unit(), order(), operation());
}

bool stkorvainsp::uloz() {
    if (!goesOnDespite({{counts_.entered("DOBRE").isZero(), inspectionMessages::noGoodCards}}))
        return false;
    const Operation inspection = operation();
    OperationSave save = prepareSave(inspection, counts_.minutes());
    save.records.measures = counts_.measures(inspection);
    // The minutes go with the good cards' row, so this code has to be built from the same
    // operation as the measures.
    save.records.timesOn = inspection.code("DOBRE");
    return store(save);
}

} // namespace tavelorn
