/*
 * Supplies the counting window with two measures under operation KC, good and faulty chips, and
 * hooks into its save twice: before the store to question an empty count, and after it to compare
 * totals.
 */
#include "cards/chip_check/chip_check_window.h"

#include "cards/records/cross_check.h"

namespace tavelorn {
namespace {

constexpr int noCheckedChipsWarning = 103;

const CountedOperation chipCheck{.operation = Operation("KC"),
                                 .counts = {{"ok0", "Počet do\\<brých čipů", "OK1", "DOBRE"},
                                            {"bad0", "Počet \\<vadných čipů", "bad1", "VADNE"}},
                                 .digits = 7,
                                 .enteredHeading = "Aktuální",
                                 .totalHeading = "Celkem",
                                 .timesOn = "DOBRE"};

} // namespace

stkorvakcip::stkorvakcip(const EntryCall& call)
    : CountingWindow(call, {.caption = "Kontrola funkčnosti čipů"}, chipCheck) {}

bool stkorvakcip::goesOnWithCounts() {
    if (!countsNothing())
        return true;
    // Only a user who may correct the records saves the times alone.
    refuse(noCheckedChipsWarning);
    return mayCorrect();
}

void stkorvakcip::afterSave() {
    // A save of minutes alone adds no chips, so there is nothing new to compare.
    if (countsNothing())
        return;
    // The totals are read back after the store and so include this save: 90 good and 10 faulty
    // chips on record give 100 to hold against the punched cards.
    raiseCrossCheck(unit(), dokldata(),
                    {.recipient = email(),
                     .message = "Zkontrolováno více čipů než bylo vyseknuto karet.",
                     .own = recorded("DOBRE") + recorded("VADNE"),
                     .before = recordedTotal(unit(), order(), "VY-VYSEK")});
}

} // namespace tavelorn
