/*
 * Enters one list class and two editor classes in the given registry, each under its own name.
 */
#include "exchange/settings/settings.h"

#include "exchange/settings/export_list.h"
#include "exchange/settings/settings_editors.h"

namespace tavelorn {

void registerExportSettings(Registry& names) {
    registerList<ExportSettingsList>(names, "syuexp");
    registerEditor<syuexped>(names, "syuexped");
    registerEditor<syexcied>(names, "syexcied");
}

} // namespace tavelorn
