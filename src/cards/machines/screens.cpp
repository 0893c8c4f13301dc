#include "cards/machines/machine_messages.h"
#include "cards/machines/machine_windows.h"
#include "cards/records/operation_save.h"

namespace tavelorn {

ScreenMaking::ScreenMaking(const EntryCall& call, const QString& caption, const QString& prefix)
    : stkorvabase(call, {.caption = caption}), operation_(prefix) {}

Layout ScreenMaking::entries() {
    return Column{
        Form{
            headings(),
            {"\\<Doba zpracování (v min.):", minutesField("rezie0", rezie0_),
             totalField("rezie1", rezie1_, minutesMask)},
            {"Doba \\<přípravy (v min.):", minutesField("pripr", pripr_),
             totalField("pripr1", pripr1_, minutesMask)},
        },
        field<OptionGroup>("typ", typ_).options({"\\<Staré", "\\<Nové"}).horizontal(),
    };
}

void ScreenMaking::nuluj() {
    rezie0_ = rezie1_ = pripr_ = pripr1_ = 0;
    typ_ = None;
    clearShift();
}

void ScreenMaking::plndata() {
    nuluj();
    // An order that has both shows the old one, as the later of the two tests decides.
    if (!recordedTotal(unit(), order(), operation_.code("NOVE")).isZero())
        typ_ = New;
    if (!recordedTotal(unit(), order(), operation_.code("STARE")).isZero())
        typ_ = Old;
    const Minutes recorded = recordedMinutes(unit(), order(), operation_);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool ScreenMaking::uloz() {
    if (typ_ == None && !goesOnWithout(machineMessages::noKind))
        return false;
    if (!hasShift())
        return false;
    const QString made = typ_ == New   ? operation_.code("NOVE")
                         : typ_ == Old ? operation_.code("STARE")
                                       : QString();
    OperationEntry records{
        .operation = operation_, .minutes = {rezie0_, pripr_}, .booking = booking(), .timesOn = made};
    if (!made.isEmpty())
        records.measures.push_back({made, 1});
    return saveOperation(unit(), {.order = order(), .location = lokace(), .records = records}).saved();
}

} // namespace tavelorn
