#include "cards/punching/punching_windows.h"

#include "cards/records/booked_lines.h"
#include "cards/records/cross_check.h"
#include "cards/records/operation_save.h"

namespace tavelorn {
namespace {

const Operation punching("VY");
const Operation holes("VO");

constexpr int noPunchedCardsQuestion = 20;
constexpr int noProcessingTimeQuestion = 21;

const QString countMask = "99999999";
const QString minutesMask = "9999.999";

} // namespace

stkorvaover::stkorvaover(const EntryCall& call) : stkorvabase(call, {.caption = "Výsek", .lokace = "VY"}) {}

Layout stkorvaover::entries() {
    const auto count = [this](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(countMask).valid([this, &value, name] {
            return quantityCheck(value, control(name));
        });
    };
    const auto total = [](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(countMask).readOnly(true);
    };
    return Form{
        {"", label("Zadáno").width(9), label("Již zpracováno")},
        {"\\<Doba zprac.(v min)", count("rezie0", rezie0_), total("r0", r0_)},
        {"Vyseknuté \\<karty", count("vysk", vysk_), total("vysk0", vysk0_)},
        {"\\<Nevyseknuté karty", count("nevysk", nevysk_), total("nevysk0", nevysk0_)},
        {"Karty \\<zničené výsekem", count("zvysk", zvysk_), total("zvysk0", zvysk0_)},
        {"Doba \\<přípravy (v min.):",
         field("pripr", pripr_).mask(minutesMask).valid([this] { return timeCheck(pripr_, control("pripr")); }),
         field("pripr1", pripr1_).mask(minutesMask).readOnly(true)},
    };
}

void stkorvaover::nuluj() {
    for (Decimal* value :
         {&rezie0_, &r0_, &vysk_, &vysk0_, &nevysk_, &nevysk0_, &zvysk_, &zvysk0_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
}

void stkorvaover::plndata() {
    // The preparation time and the shift stay as they were typed.
    for (Decimal* value : {&rezie0_, &r0_, &vysk_, &vysk0_, &nevysk_, &nevysk0_, &zvysk_, &zvysk0_})
        *value = 0;
    vysk0_ = recordedTotal(unit(), order(), punching.code("VYSEK"));
    nevysk0_ = recordedTotal(unit(), order(), punching.code("NEVYSEK"));
    zvysk0_ = recordedTotal(unit(), order(), punching.code("ZVYSEK"));
    pripr1_ = recordedMinutes(unit(), order(), punching).preparation;
    r0_ = bookedMinutes();
}

Decimal stkorvaover::bookedMinutes() const {
    // A reversal of the time is a return line, which the order's module books on the receipt side: it is
    // counted off by its stock side, not passed over for its accounting side.
    return (bookedOnOrder(unit(), order(), {"VK", lokace(), kodvrez()}) * 60).rounded();
}

bool stkorvaover::uloz() {
    if (vysk_.isZero() && !goesOnWithout(noPunchedCardsQuestion))
        return false;
    if (rezie0_.isZero() && !goesOnWithout(noProcessingTimeQuestion))
        return false;
    if (!hasShift())
        return false;
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = punching,
                    .measures = {{punching.code("VYSEK"), vysk_},
                                 {punching.code("NEVYSEK"), nevysk_},
                                 {punching.code("ZVYSEK"), zvysk_}},
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = punching.code("VYSEK")},
        .lines =
            [this](OrderLines& lines) {
                if (rezie0_.isZero())
                    return;
                lines.addOverhead(kodvrez(), rezie0_);
                lines.addOverhead(kodsrez(), rezie0_);
            },
    };
    if (!saveOperation(unit(), save).saved())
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

stkorvaovys::stkorvaovys(const EntryCall& call) : stkorvabase(call, {.caption = "Výsek otvorů"}) {}

Layout stkorvaovys::entries() {
    const auto count = [this](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(countMask).valid([this, &value, name] {
            return quantityCheck(value, control(name));
        });
    };
    const auto minutes = [this](const char* name, Decimal& value) -> TextBox& {
        return minutesField(name, value);
    };
    const auto total = [](const char* name, Decimal& value, const QString& mask) -> TextBox& {
        return field(name, value).mask(mask).readOnly(true);
    };
    return Form{
        {"", label("Zadáno").width(9), label("Již zpracováno")},
        {"Vyseknuté \\<karty", count("vysk", vysk_), total("vysk0", vysk0_, countMask)},
        {"Karty \\<zničené výsekem", count("zvysk", zvysk_), total("zvysk0", zvysk0_, countMask)},
        {"\\<Doba zpracování (v min.):", minutes("rezie0", rezie0_), total("rezie1", rezie1_, minutesMask)},
        {"Doba \\<přípravy (v min.):", minutes("pripr", pripr_), total("pripr1", pripr1_, minutesMask)},
    };
}

void stkorvaovys::nuluj() {
    for (Decimal* value : {&vysk_, &vysk0_, &zvysk_, &zvysk0_, &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
}

void stkorvaovys::plndata() {
    nuluj();
    vysk0_ = recordedTotal(unit(), order(), holes.code("VYSEK"));
    zvysk0_ = recordedTotal(unit(), order(), holes.code("ZVYSEK"));
    const Minutes recorded = recordedMinutes(unit(), order(), holes);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool stkorvaovys::uloz() {
    if (vysk_.isZero() && !goesOnWithout(noPunchedCardsQuestion))
        return false;
    if (!hasShift())
        return false;
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = holes,
                    .measures = {{holes.code("VYSEK"), vysk_}, {holes.code("ZVYSEK"), zvysk_}},
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = holes.code("VYSEK")},
    };
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
