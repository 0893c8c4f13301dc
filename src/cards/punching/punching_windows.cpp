#include "cards/punching/punching_windows.h"

#include "cards/records/booked_lines.h"
#include "cards/records/cross_check.h"

namespace tavelorn {
namespace {

const Operation punching("VY");
const Operation holes("VO");

constexpr int noPunchedCardsQuestion = 20;
constexpr int noProcessingTimeQuestion = 21;

const QString minutesMask = "9999.999";

} // namespace

stkorvaover::stkorvaover(const EntryCall& call)
    : stkorvabase(call, {.caption = "Výsek", .lokace = "VY"}),
      counts_({{"vysk", "Vyseknuté \\<karty", "vysk0", "VYSEK"},
               {"nevysk", "\\<Nevyseknuté karty", "nevysk0", "NEVYSEK"},
               {"zvysk", "Karty \\<zničené výsekem", "zvysk0", "ZVYSEK"}}) {}

Layout stkorvaover::entries() {
    // The time comes first and stands beside what the order has booked of it, so it is checked as a
    // quantity: a reversal is typed as negative minutes.
    return Form{
        headings(),
        {"\\<Doba zprac.(v min)", countField("rezie0", rezie0_), totalField("r0", r0_)},
        counts_.row(*this, 0),
        counts_.row(*this, 1),
        counts_.row(*this, 2),
        {"Doba \\<přípravy (v min.):",
         field("pripr", pripr_).mask(minutesMask).valid([this] { return timeCheck(pripr_, control("pripr")); }),
         field("pripr1", pripr1_).mask(minutesMask).readOnly(true)},
    };
}

void stkorvaover::nuluj() {
    counts_.clear();
    for (Decimal* value : {&rezie0_, &r0_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
}

void stkorvaover::plndata() {
    // The preparation time and the shift stay as they were typed.
    counts_.clear();
    rezie0_ = r0_ = 0;
    counts_.fill(unit(), order(), punching);
    pripr1_ = recordedMinutes(unit(), order(), punching).preparation;
    r0_ = bookedMinutes();
}

Decimal stkorvaover::bookedMinutes() const {
    // A reversal of the time is a return line, which the order's module books on the receipt side: it is
    // counted off by its stock side, not passed over for its accounting side.
    return (bookedOnOrder(unit(), order(), {"VK", lokace(), kodvrez()}) * 60).rounded();
}

bool stkorvaover::uloz() {
    if (!goesOnDespite({{counts_.entered("VYSEK").isZero(), noPunchedCardsQuestion},
                        {rezie0_.isZero(), noProcessingTimeQuestion}}))
        return false;
    OperationSave save = prepareSave(punching, {rezie0_, pripr_});
    save.records.measures = counts_.measures(punching);
    save.records.timesOn = punching.code("VYSEK");
    save.lines = [this](OrderLines& lines) { addOverheads(lines, rezie0_); };
    if (!store(save))
        return false;
    checkAgainstLamination();
    return true;
}

void stkorvaover::checkAgainstLamination() {
    if (email().isEmpty())
        return;
    const Decimal sheets = recordedTotal(unit(), order(), "LA-SIT");
    const Decimal cards = recordedTotal(unit(), order(), punching.code("VYSEK")) +
                          recordedTotal(unit(), order(), punching.code("NEVYSEK"));
    raiseCrossCheck(unit(), dokldata(),
                    {.recipient = email(),
                     .message = "Vyseknuto více karet než bylo zalaminováno šitů.",
                     .own = cards,
                     .before = sheets * cardsPerSheet});
}

stkorvaovys::stkorvaovys(const EntryCall& call)
    : stkorvabase(call, {.caption = "Výsek otvorů"}),
      counts_({{"vysk", "Vyseknuté \\<karty", "vysk0", "VYSEK"},
               {"zvysk", "Karty \\<zničené výsekem", "zvysk0", "ZVYSEK"}}) {}

Layout stkorvaovys::entries() {
    return Form{
        headings(),           counts_.row(*this, 0),       counts_.row(*this, 1),
        counts_.processingRow(*this), counts_.preparationRow(*this),
    };
}

void stkorvaovys::nuluj() {
    counts_.clear();
    clearShift();
}

void stkorvaovys::plndata() {
    nuluj();
    counts_.fill(unit(), order(), holes);
}

bool stkorvaovys::uloz() {
    if (!goesOnDespite({{counts_.entered("VYSEK").isZero(), noPunchedCardsQuestion}}))
        return false;
    OperationSave save = prepareSave(holes, counts_.minutes());
    save.records.measures = counts_.measures(holes);
    save.records.timesOn = holes.code("VYSEK");
    return store(save);
}

} // namespace tavelorn
