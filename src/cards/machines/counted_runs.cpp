#include "cards/machines/machine_messages.h"
#include "cards/machines/machine_windows.h"
#include "cards/records/operation_save.h"

namespace tavelorn {
namespace {

const Operation gsmPunching("VG");
const Operation line509("P9");

void zero(std::initializer_list<Decimal*> values) {
    for (Decimal* value : values)
        *value = 0;
}

} // namespace

stkorvavysgsm::stkorvavysgsm(const EntryCall& call) : stkorvabase(call, {.caption = "GSM výsek"}) {}

Layout stkorvavysgsm::entries() {
    return Form{
        headings(),
        {"Vyseknuté \\<karty", countField("vysk", vysk_), totalField("vysk0", vysk0_)},
        {"Karty \\<zničené výsekem", countField("zvysk", zvysk_), totalField("zvysk0", zvysk0_)},
        {"\\<Doba zpracování (v min.):", minutesField("rezie0", rezie0_),
         totalField("rezie1", rezie1_, minutesMask)},
        {"Doba \\<přípravy (v min.):", minutesField("pripr", pripr_),
         totalField("pripr1", pripr1_, minutesMask)},
    };
}

void stkorvavysgsm::nuluj() {
    zero({&vysk_, &vysk0_, &zvysk_, &zvysk0_, &rezie0_, &rezie1_, &pripr_, &pripr1_});
    clearShift();
}

void stkorvavysgsm::plndata() {
    nuluj();
    vysk0_ = recordedTotal(unit(), order(), gsmPunching.code("VYSEK"));
    zvysk0_ = recordedTotal(unit(), order(), gsmPunching.code("ZVYSEK"));
    const Minutes recorded = recordedMinutes(unit(), order(), gsmPunching);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool stkorvavysgsm::uloz() {
    if (vysk_.isZero() && !goesOnWithout(machineMessages::noPunchedCards))
        return false;
    if (!hasShift())
        return false;
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = gsmPunching,
                    .measures = {{gsmPunching.code("VYSEK"), vysk_}, {gsmPunching.code("ZVYSEK"), zvysk_}},
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = gsmPunching.code("VYSEK")},
    };
    return saveOperation(unit(), save).saved();
}

stkorval509::stkorval509(const EntryCall& call) : stkorvabase(call, {.caption = "Linka 509"}) {}

QString stkorval509::goodCardsCode(bool thermoPrint, bool overlay, bool stripeCoding) {
    return line509.code("KART") + (thermoPrint ? "T" : "0") + (overlay ? "T" : "0") +
           (stripeCoding ? "P" : "0");
}

Layout stkorval509::entries() {
    return Column{
        Form{
            headings(),
            {"Počet \\<dobrých karet", countField("sit0", sit0_), totalField("sit1", sit1_)},
            {"Počet \\<zničených karet", countField("podp", podp_), totalField("podp1", podp1_)},
            {"Doba zpra\\<cování (v min.):", minutesField("rezie0", rezie0_),
             totalField("rezie1", rezie1_, minutesMask)},
            {"Doba \\<přípravy (v min.):", minutesField("pripr", pripr_),
             totalField("pripr1", pripr1_, minutesMask)},
        },
        Row{
            field("tp1", tp1_).caption("\\<Termoprint jednobarevný"),
            field("tpcmyk", tpcmyk_).caption("\\<Overlay"),
            field("kodmp", kodmp_).caption("\\<Kódování MP"),
        },
    };
}

void stkorval509::nuluj() {
    zero({&sit0_, &sit1_, &podp_, &podp1_, &rezie0_, &rezie1_, &pripr_, &pripr1_});
    tp1_ = tpcmyk_ = kodmp_ = false;
    clearShift();
}

void stkorval509::plndata() {
    nuluj();
    sit1_ = recordedTotalStartingWith(unit(), order(), line509.code("KART"));
    podp1_ = recordedTotalStartingWith(unit(), order(), line509.code("ODPADK"));
    const Minutes recorded = recordedMinutes(unit(), order(), line509);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool stkorval509::uloz() {
    if (sit0_.isZero()) {
        refuse(machineMessages::noGoodCards);
        if (!mayCorrect())
            return false;
    }
    if (!hasShift())
        return false;
    const QString goodCards = goodCardsCode(tp1_, tpcmyk_, kodmp_);
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = line509,
                    .measures = {{goodCards, sit0_}, {line509.code("ODPADK"), podp_}},
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = goodCards},
    };
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
