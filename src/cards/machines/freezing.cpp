#include "cards/machines/machine_messages.h"
#include "cards/machines/machine_windows.h"
#include "cards/records/operation_save.h"

namespace tavelorn {
namespace {

const Operation freezing("MR");

} // namespace

stkorvamraz::stkorvamraz(const EntryCall& call)
    : stkorvabase(call, {.caption = "Mzazení šitů", .fillsAtOpening = true}) {}

Layout stkorvamraz::entries() {
    return Column{
        field<OptionGroup>("typ", typ_).options({"\\<Vložení", "V\\<yjmutí"}).horizontal().changed([this] {
            plndata();
        }),
        Form{
            {"Počet \\<mrazených šitů", countField("sit0", sit0_, "9999999")},
            {"Celkem mrazeno", totalField("sit1", sit1_, "9999999")},
        },
    };
}

QString stkorvamraz::code() const {
    return freezing.code(typ_ == Out ? "SITOUT" : "SITIN");
}

void stkorvamraz::nuluj() {
    sit0_ = sit1_ = 0;
    clearShift();
}

void stkorvamraz::plndata() {
    nuluj();
    if (hasOrder())
        sit1_ = recordedTotal(unit(), order(), code());
}

bool stkorvamraz::uloz() {
    if (sit0_.isZero()) {
        refuse(machineMessages::noFrozenSheets);
        if (!mayCorrect())
            return false;
    }
    if (!hasShift())
        return false;
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = freezing, .measures = {{code(), sit0_}}, .booking = booking()},
    };
    return saveOperation(unit(), save).saved();
}

} // namespace tavelorn
