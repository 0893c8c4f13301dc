/*
 * Prepares the unit rows of a firm's database for its accounting period. aktjedn walks the modules
 * of SYMODS, adds a missing unit 01 through firstUnit, then lays startOfUnit over that row and has
 * the module's tables created, all before one commit. startOfUnit also serves the set-up, which
 * applies it just to the units that an update adds, because it overwrites the counters reached so
 * far.
 */
#include "maintenance/firms/units.h"

#include "core/context/unit_counters.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "maintenance/structure/whole_tables.h"
#include "platform/tables/transaction.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

const QString first = "01";

Record firstUnit(Record unit, const Record& module) {
    unit.set(
        {{syjedn::modul, module[symods::kod]}, {syjedn::nazev, module[symods::jmeno]}, {syjedn::wdno, 1}});
    for (Field<QString> number : {syjedn::jednno, syjedn::dono, syjedn::prno, syjedn::ucno, syjedn::skno,
                                  syjedn::uvno, syjedn::bano, syjedn::exno})
        unit.set(number, first);
    return unit;
}

} // namespace

FirmPeriod FirmPeriod::of(const Record& firmRow) {
    return {firmRow[symain::startdat], firmRow[symain::enddat]};
}

Changes startOfUnit(const FirmPeriod& period) {
    const int counter = countersStartingYear(period.first.year());
    return {{syjedn::ident, counter},
            {syjedn::dident, counter},
            {syjedn::ddat, period.first},
            {syjedn::hdat, period.last}};
}

void aktjedn(Database& firm, const FirmPeriod& period) {
    Cursor modules = firm.open(symods::table.inSet("00"));
    Cursor units = firm.open(syjedn::table.inSet("00"), "jednno");
    sybott progress("Vytvářím systémové jednotky", modules.rowCount());

    Transaction transaction(firm);
    for (const Record& module : modules.all()) {
        if (!units.seek(module[symods::kod], first))
            units.insert(firstUnit(units.newRecord(), module), asSupplied());
        // Works on the row that seek found or insert has just added, so nothing may move the
        // cursor in between.
        units.update(startOfUnit(period), asSupplied());
        createUnitTables(firm, module[symods::kod]);
        progress.advance();
    }
    transaction.commit();
}

} // namespace tavelorn
