#include "cards/machines/machine_messages.h"
#include "cards/machines/machine_windows.h"

namespace tavelorn {

ScreenMaking::ScreenMaking(const EntryCall& call, const QString& caption, const QString& prefix)
    : stkorvabase(call, {.caption = caption}), operation_(prefix), minutes_({}) {}

Layout ScreenMaking::entries() {
    return Column{
        Form{headings(), minutes_.processingRow(*this), minutes_.preparationRow(*this)},
        field<OptionGroup>("typ", typ_).options({"\\<Staré", "\\<Nové"}).horizontal(),
    };
}

void ScreenMaking::nuluj() {
    minutes_.clear();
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
    minutes_.fill(unit(), order(), operation_);
}

bool ScreenMaking::uloz() {
    if (!goesOnDespite({{typ_ == None, machineMessages::noKind}}))
        return false;
    const QString made = typ_ == New   ? operation_.code("NOVE")
                         : typ_ == Old ? operation_.code("STARE")
                                       : QString();
    OperationSave save = prepareSave(operation_, minutes_.minutes());
    save.records.timesOn = made;
    if (!made.isEmpty())
        save.records.measures.push_back({made, 1});
    return store(save);
}

} // namespace tavelorn
