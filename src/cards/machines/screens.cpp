/*
 * Records whether a screen or film was old or new, on top of the minutes of the timed step. The
 * choice is stored as a measure of 1 under the NOVE or STARE code, and plndata reads it back from
 * those totals.
 */
#include "cards/machines/machine_messages.h"
#include "cards/machines/machine_windows.h"

namespace tavelorn {

Layout ScreenMaking::entries() {
    return Column{
        TimedStep::entries(),
        field<OptionGroup>("typ", typ_).options({"\\<Staré", "\\<Nové"}).horizontal(),
    };
}

void ScreenMaking::nuluj() {
    TimedStep::nuluj();
    typ_ = None;
}

void ScreenMaking::plndata() {
    TimedStep::plndata();
    // An order that has both shows the old one, as the later of the two tests decides.
    if (!recordedTotal(unit(), order(), operation().code("NOVE")).isZero())
        typ_ = New;
    if (!recordedTotal(unit(), order(), operation().code("STARE")).isZero())
        typ_ = Old;
}

bool ScreenMaking::uloz() {
    if (!goesOnDespite({{typ_ == None, machineMessages::noKind}}))
        return false;
    // Stays empty when the save goes on without a kind: the minutes are then stored with no
    // measure.
    const QString made = typ_ == New   ? operation().code("NOVE")
                         : typ_ == Old ? operation().code("STARE")
                                       : QString();
    OperationSave save = minutesSave();
    save.records.timesOn = made;
    if (!made.isEmpty())
        save.records.measures.push_back({made, 1});
    return store(save);
}

} // namespace tavelorn
