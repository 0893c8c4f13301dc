/*
 * Gives formulas the routines that load, save, print and design layouts; an opened layout lives in
 * a work area, and its alias ties opening to saving.
 */
#include "platform/report/module.h"

#include "platform/formula/registry.h"
#include "platform/report/designer/layout_designer.h"
#include "platform/report/layout.h"
#include "platform/report/printer.h"
#include "platform/report/run.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

void registerReport(Registry& names) {
    names.routine("openLayout", [](const QString& path) {
        // A fresh alias for each call lets several layouts, or one layout twice, be open together.
        const QString alias = uniqueName();
        workAreas::add(alias, report::layoutCursor(report::readLayout(path)));
        return alias;
    });
    names.routine("printLayout", &report::printLayout);
    names.routine("saveLayout", [](const QString& alias, const QString& path) {
        // Reading the rows moves the cursor, so a clone is used.
        Cursor rows = workAreas::get(alias).clone();
        report::writeLayout(report::layoutFromCursor(rows, path), path);
    });
    names.routine("designLayout", &report::designLayout);
    // It stands in a printed field, which it leaves empty.
    names.routine("STRANKUJ", [] {
        report::ejectPage();
        return QString();
    });
}

} // namespace tavelorn
