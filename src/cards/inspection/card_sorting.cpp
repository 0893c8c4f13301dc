#include "cards/inspection/appearance.h"
#include "cards/inspection/inspection_messages.h"
#include "cards/inspection/inspection_windows.h"
#include "cards/inspection/sorting_figures.h"
#include "cards/records/cross_check.h"
#include "core/messages.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

const QString countMask = "9999999";

Verdict refusedWith(int message) {
    prompter().ask({.text = messageText("KORVA", message), .title = "Chyba", .icon = MessageIcon::Stop});
    return false;
}

} // namespace

stkorvakkart::stkorvakkart(const EntryCall& call)
    : AppearanceEntry(call, {.caption = "Třídění karet", .fillsAtOpening = true}) {}

Layout stkorvakkart::entries() {
    return Column{
        Form{
            {"\\<Vzhled karty", field<ComboBox>("urovenzprac", urovenzprac_)
                                    .items(appearances())
                                    .columns({{2}, {30}})
                                    .width(34)
                                    .changed([this] { fill(true); })},
        },
        field<OptionGroup>("trid", trid_)
            .options({"Základní třídění \\<ruční", "Opakované třídění ruč\\<ní",
                      "Třídění na \\<inspekční lince", "Opakované třídění na inspekční \\<lince"}),
        Form{
            headings("Aktuální", "Celkem"),
            {"\\<Karty I.", countField("k10", k10_, countMask, [this] { return gradeOneChecked(); }),
             totalField("k11", k11_, countMask)},
            {"\\<Odpad",
             countField("ko0", ko0_, countMask, [this] { return wasteChecked(); }).enabled([this] {
                 return !takesFromWaste();
             }),
             totalField("ko1", ko1_, countMask)},
            {"Doba zpra\\<cování (v min.):", minutesField("rezie0", rezie0_),
             totalField("rezie1", rezie1_, minutesMask)},
            {"Doba \\<přípravy (v min.):", minutesField("pripr", pripr_),
             totalField("pripr1", pripr1_, minutesMask)},
        },
    };
}

QString stkorvakkart::level() const {
    return levelOf(urovenzprac_);
}

bool stkorvakkart::takesFromWaste() const {
    return sortingKind(trid_).fromWaste;
}

// The kind of sorting goes back to the first one even when the appearance is kept, so a change of
// appearance also undoes a chosen repeated sorting.
void stkorvakkart::clear(bool keepsAppearance) {
    for (Decimal* value : {&k10_, &k11_, &ko0_, &ko1_, &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    trid_ = 1;
    clearShift();
    if (!keepsAppearance)
        urovenzprac_.clear();
}

void stkorvakkart::fill(bool keepsAppearance) {
    clear(keepsAppearance);
    if (!hasOrder())
        return;
    const SortingTotals totals = sortingTotals(unit(), order(), level());
    k11_ = totals.gradeOne;
    ko1_ = totals.waste;
    rezie1_ = totals.minutes.processing;
    pripr1_ = totals.minutes.preparation;
}

Verdict stkorvakkart::gradeOneChecked() {
    if (k10_.sign() < 0)
        return -k10_ > k11_ ? refusedWith(inspectionMessages::gradeOneCancelTooLarge) : Verdict(true);
    if (takesFromWaste() && k10_ > ko1_)
        return refusedWith(inspectionMessages::moreThanTheWaste);
    return true;
}

Verdict stkorvakkart::wasteChecked() {
    if (ko0_.sign() < 0 && -ko0_ > ko1_)
        return refusedWith(inspectionMessages::wasteCancelTooLarge);
    return true;
}

bool stkorvakkart::uloz() {
    const bool counted = !k10_.isZero() || !ko0_.isZero();
    if (!goesOnDespite({{!counted, inspectionMessages::noSortedCards, Missing::RefusesUnlessCorrecting}}))
        return false;
    const SortingKind kind = sortingKind(trid_);
    const Operation sorting = sortingOperation(kind, level());
    OperationSave save = prepareSave(sorting, {rezie0_, pripr_});
    save.records.measures = {{sorting.code("1JAKOST"), k10_}, {sorting.code("ODPAD"), ko0_}};
    // The cards sorted again into grade I leave the waste; their row carries no minutes.
    if (kind.fromWaste)
        save.records.measures.push_back({sorting.code("ODPAD"), -k10_});
    if (!store(save))
        return false;
    // The check reads recorded totals, so it has to follow the store to include this save; its
    // outcome does not change the result.
    if (counted)
        checkAgainstPunching();
    return true;
}

void stkorvakkart::checkAgainstPunching() {
    const SortingCheck check = sortingCheck(unit(), order(), level());
    raiseCrossCheck(unit(), dokldata(),
                    {.recipient = email(),
                     .message = "Zkontrolováno více karet než bylo vyseknuto.",
                     .own = check.sorted,
                     .before = check.punched});
}

} // namespace tavelorn
