#include "cards/lamination/lamination_window.h"

#include "cards/records/cross_check.h"

namespace tavelorn {
namespace {

constexpr int noGoodSheetsWarning = 100;

CountedOperation lamination() {
    return {.operation = Operation("LA"),
            .counts = {{"sit0", "Počet zalaminovaných šitů (do\\<bré)", "sit1", "SIT", "Celkem zalaminováno"},
                       {"sit2", "Počet zni\\<čených šitů", "sit3", "ODPAD", "Celkem zničeno"}},
            .digits = 7,
            .timesOn = "SIT"};
}

} // namespace

stkorvalami::stkorvalami(const EntryCall& call)
    : CountingWindow(call, {.caption = "Zadání počtu laminovaných šitů"}, lamination()) {}

bool stkorvalami::goesOnWithCounts() {
    if (!entered("SIT").isZero())
        return true;
    // Only a user who may correct the records saves destroyed sheets alone.
    refuse(noGoodSheetsWarning);
    return mayCorrect();
}

void stkorvalami::afterSave() {
    if (countsNothing())
        return;
    // Only the sheets of the plain code: a suffix counts sheets of another number of cards.
    const Decimal tacked =
        recordedTotal(unit(), order(), "BO-SIT") + recordedTotal(unit(), order(), "BO-VYROZJ");
    raiseCrossCheck(unit(), dokldata(),
                    {.recipient = email(),
                     .message = "zalaminováno více šitů, než bylo sbodováno.",
                     .own = recorded("SIT"),
                     .before = tacked});
}

} // namespace tavelorn
