/*
 * Settles which partner unit to list, then opens the code list on it: the wanted unit if it
 * exists, else the nearest one found for module OB, else 01 with layout 1. The unit settled on is
 * stored in the session as well.
 */
#include "partners/partner_pick.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/values/text.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {

void pickPartner(const PartnerPick& pick) {
    Cursor units = openTable(syjedn::table, "jednno");
    QString partnerUnit = padded(pick.partnerUnit, 2);
    int layout = 1;
    if (units.seek("OB", partnerUnit)) {
        layout = units[syjedn::wdno];
    } else if (units.seekNearest(Prefix{QString("OB")}); units.found()) {
        partnerUnit = units[syjedn::jednno];
        layout = units[syjedn::wdno];
    } else {
        partnerUnit = "01";
    }
    session().gobakt = partnerUnit;
    // The filter below names prno_seznamu as text, so the variable has to be lent before the list
    // opens.
    const Scope lent{{"prno_seznamu", partnerUnit}};
    // The editor's name ends in the layout on two digits: layout 3 gives OBDOKLAD03, and 0 is
    // raised to 1 and gives OBDOKLAD01.
    GENCISLCLAS(registry().hasClass("obprtn") ? "obprtn" : "sycisl",
                {.code = "OBPRTN",
                 .caption = "Obchodní partneři",
                 .unit = pick.documentSet,
                 .tag = "PARTNER",
                 .editor = "OBDOKLAD" + zeroPadded(std::max(layout, 1), 2),
                 .filter = "JEDNNO+KOD=prno_seznamu",
                 .target = pick.target,
                 .keyField = "KOD",
                 .start = pick.start});
}

} // namespace tavelorn
