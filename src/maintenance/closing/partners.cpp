/*
 * Carries the partners of the "DO" units that the next firm registers from the open firm into the
 * next one, with their turnovers at zero, adding only those that the next firm lacks, so that a
 * run can be repeated.
 */
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/code_lists.h"

namespace tavelorn {
namespace {

/// What a partner bought, sold and paid belongs to the closed year.
constexpr Field<Decimal> turnovers[]{obprtn::opohled, obprtn::oplneni, obprtn::opucerp, obprtn::opupouz,
                                     obprtn::dpohled, obprtn::dplneni, obprtn::dpucerp, obprtn::dpupouz};

void carryPartnersOf(const CarryOver& frame, const QString& unit, StepProgress& progress) {
    const QString table = obprtn::table.inSet(unit);
    // A unit may have its table in one firm only; without both there is nothing to copy or nowhere
    // to put it.
    if (!frame.open().has(table) || !frame.next().has(table))
        return;
    Cursor into = frame.next().open(table, "partner");
    Batches writes(frame.next());
    for (const Record& partner : frame.open().open(table, "partner").all()) {
        progress.show(unit + " " + partner[obprtn::kod]);
        if (seekRowLike(into, partner))
            continue;
        Record copy = into.newRecord().copyFrom(partner);
        for (Field<Decimal> sum : turnovers)
            copy.set(sum, Decimal());
        writes([&] { into.insert(copy, asCarriedOver()); });
    }
    writes.commit();
}

} // namespace

void ZPRACPRTN(const CarryOver& frame) {
    const std::vector<Record> units = frame.next().open(syjedn::table.inSet("00"), "jednno").all().records();
    StepProgress progress(frame, int(units.size()));
    for (const Record& unit : units) {
        if (unit[syjedn::modul] == "DO")
            carryPartnersOf(frame, unit[syjedn::jednno], progress);
        // Units of other modules count too, since the total given to the progress is that of all
        // units.
        progress.advance();
    }
}

} // namespace tavelorn
