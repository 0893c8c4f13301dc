/*
 * Finds a module's row and its units, and moves the session and the shared table `symods` to a
 * module together.
 */
#include "codelists/units/modules.h"

#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

Record moduleRow(const QString& module) {
    Cursor modules = openTable(symods::table, "kod");
    modules.seek(module);
    return modules.record();
}

Cursor unitsOfModule(const QString& module) {
    Cursor units = openTable(syjedn::table, "jednno");
    // The order begins with the module, so a range on the module alone leaves all its units, by
    // number.
    units.setRange({module});
    return units;
}

QString sharedModule() {
    const Cursor* modules = workAreas::find("symods");
    return modules ? (*modules)[symods::kod] : QString();
}

void makeModuleCurrent(const QString& module) {
    session().gmodul = module;
    // Without an open shared table only the session changes.
    if (Cursor* modules = workAreas::find("symods"))
        modules->orderBy("kod").seek(module);
}

} // namespace tavelorn
