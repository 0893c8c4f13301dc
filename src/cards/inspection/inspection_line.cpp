#include "cards/inspection/appearance.h"
#include "cards/inspection/inspection_messages.h"
#include "cards/inspection/inspection_windows.h"
#include "cards/records/operation_save.h"
#include "platform/forms/lists/combo_box.h"

namespace tavelorn {

stkorvainsp::stkorvainsp(const EntryCall& call) : stkorvabase(call, {.caption = "Inspekční linka"}) {}

Layout stkorvainsp::entries() {
    return Column{
        Form{
            {"\\<Vzhled karty", field<ComboBox>("urovenzprac", urovenzprac_)
                                    .items(appearances())
                                    .columns({{2}, {30}})
                                    .width(34)
                                    .changed([this] { fill(true); })},
        },
        Form{
            headings(),
            {"\\<Dobré karty", countField("vysk", vysk_), totalField("vysk0", vysk0_)},
            {"\\<Neshodné karty", countField("zvysk", zvysk_), totalField("zvysk0", zvysk0_)},
            {"Doba zpra\\<cování (v min.):", minutesField("rezie0", rezie0_),
             totalField("rezie1", rezie1_, minutesMask)},
            {"Doba \\<přípravy (v min.):", minutesField("pripr", pripr_),
             totalField("pripr1", pripr1_, minutesMask)},
        },
    };
}

Operation stkorvainsp::operation() const {
    return Operation("KA", levelOf(urovenzprac_));
}

void stkorvainsp::clear(bool keepsAppearance) {
    for (Decimal* value : {&vysk_, &vysk0_, &zvysk_, &zvysk0_, &rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
    if (!keepsAppearance)
        urovenzprac_.clear();
}

void stkorvainsp::fill(bool keepsAppearance) {
    clear(keepsAppearance);
    if (!hasOrder())
        return;
    const Operation inspection = operation();
    vysk0_ = recordedTotal(unit(), order(), inspection.code("DOBRE"));
    zvysk0_ = recordedTotal(unit(), order(), inspection.code("ODPAD"));
    const Minutes recorded = recordedMinutes(unit(), order(), inspection);
    rezie1_ = recorded.processing;
    pripr1_ = recorded.preparation;
}

bool stkorvainsp::uloz() {
    if (vysk_.isZero() && !goesOnWithout(inspectionMessages::noGoodCards))
        return false;
    if (!hasShift())
        return false;
    const Operation inspection = operation();
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = inspection,
                    .measures = {{inspection.code("DOBRE"), vysk_}, {inspection.code("ODPAD"), zvysk_}},
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = inspection.code("DOBRE")},
    };
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
