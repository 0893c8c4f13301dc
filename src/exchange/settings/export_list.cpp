/*
 * Shows and relabels the inherited choose button and makes it run an export.
 */
#include "exchange/settings/export_list.h"

#include "exchange/settings/selective_export.h"

namespace tavelorn {

ExportSettingsList::ExportSettingsList(const ListCall& given) : sycisl(given) {
    call.target.clear();
}

Layout ExportSettingsList::layout() {
    const Layout base = sycisl::layout();
    base["vyber"].setCaption("E\\<xportovat");
    base["vyber"].setVisible(true);
    return base;
}

void ExportSettingsList::vyber() {
    if (!findRow())
        return;
    polozky().setFocus();
    // The export works on the list's own cursor, hence the check for a row first.
    runSelectiveExport(table());
}

} // namespace tavelorn
