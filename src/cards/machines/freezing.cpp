/*
 * Books sheets moved into or out of the freezer, with the chosen direction deciding the code they
 * are stored under. plndata clears the entered count before it looks up the recorded total for
 * that code, so switching the direction also drops a count already typed.
 */
#include "cards/machines/machine_messages.h"
#include "cards/machines/machine_windows.h"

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
    // Without an order both numbers stay at zero.
    if (hasOrder())
        sit1_ = recordedTotal(unit(), order(), code());
}

bool stkorvamraz::uloz() {
    if (!goesOnDespite({{sit0_.isZero(), machineMessages::noFrozenSheets, Missing::RefusesUnlessCorrecting}}))
        return false;
    // Reached with a zero count only when goesOnDespite lets it through.
    OperationSave save = prepareSave(freezing);
    save.records.measures = {{code(), sit0_}};
    return store(save);
}

} // namespace tavelorn
